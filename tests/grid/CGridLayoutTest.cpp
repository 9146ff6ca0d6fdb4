/*
 * Checks CGridLayout's geometry on small grids. Column widths and row heights add up to the total
 * size, and a merged range answers hit tests and cell rectangles as its top-left cell. Merges and
 * sizes that fall outside the grid are refused, and a fixed row stays put while the other rows
 * scroll under it.
 */
#include "platform/grid/CGridLayout.h"
#include <gtest/gtest.h>

namespace {

// The IP form's shape: a heading row, two label rows and a separator row, 2 columns.
CGridLayout MakeForm()
{
    // Two 150-pixel columns and four 20-pixel rows give a 300 by 80 grid, with rows 0 and 3 merged
    // across both columns.
    CGridLayout layout;
    layout.SetColumnCount(2, 150);
    for (int r = 0; r < 4; ++r)
        layout.AppendRow(20);
    layout.Merge(CCellRange(0, 0, 0, 1));
    layout.Merge(CCellRange(3, 0, 3, 1));
    return layout;
}

TEST(GridLayout, MergedRowIsHitAndDrawnAsItsFirstCell)
{
    const CGridLayout layout = MakeForm();
    // Right and bottom edges are exclusive, so x 300 and y 80 fall outside, as does x -1; any
    // point in a merged row resolves to column 0.
    const struct { POINT pt; CCellID cell; } cases[] = {
        {{10, 5}, {0, 0}},   {{200, 5}, {0, 0}},   // heading, both halves
        {{10, 25}, {1, 0}},  {{200, 25}, {1, 1}},  // label row stays split
        {{299, 65}, {3, 0}},                       // separator, right edge
        {{300, 25}, {-1, -1}}, {{10, 80}, {-1, -1}}, {{-1, 5}, {-1, -1}},
    };
    for (const auto& c : cases) {
        const CCellID hit = layout.HitTest(c.pt);
        EXPECT_EQ(c.cell, hit) << c.pt.x << "," << c.pt.y << " hit " << hit.row << "," << hit.col;
    }
    const RECT rcHeading = layout.GetCellRect(0, 1);
    EXPECT_EQ(0, rcHeading.left);
    EXPECT_EQ(300, rcHeading.right);
    EXPECT_TRUE(layout.IsMergedAway(0, 1));
    EXPECT_FALSE(layout.IsMergedAway(0, 0));
    EXPECT_FALSE(layout.IsMergedAway(1, 1));
}

TEST(GridLayout, RefusesOverlappingOrOutsideMerges)
{
    CGridLayout layout = MakeForm();
    // Refused because column 1 of row 0 already lies in the heading merge; the next one reaches a
    // column 2 that does not exist.
    EXPECT_FALSE(layout.Merge(CCellRange(0, 1, 1, 1)));
    EXPECT_FALSE(layout.Merge(CCellRange(1, 0, 1, 2)));
    EXPECT_TRUE(layout.Merge(CCellRange(1, 0, 2, 0)));
    // y 45 is in row 2, which the new merge of rows 1 and 2 sends to (1, 0).
    EXPECT_EQ(CCellID(1, 0), layout.HitTest(POINT{5, 45}));
}

TEST(GridLayout, FewerColumnsDropTheMergesThatNoLongerFit)
{
    CGridLayout layout = MakeForm();
    // Shrinking to one column drops the heading merge, and widening again does not restore it.
    layout.SetColumnCount(1, 150);
    layout.SetColumnCount(2, 150);
    EXPECT_FALSE(layout.IsMergedAway(0, 1));
}

TEST(GridLayout, ScrolledRowsPassUnderTheFixedRow)
{
    CGridLayout layout;
    layout.SetColumnCount(3, 50);
    for (int r = 0; r < 10; ++r)
        layout.AppendRow(18);
    layout.SetFixedRowCount(1);
    // Row 3 starts at 54; scrolled up by 36 it starts at 18, just under the 18-pixel fixed row, so
    // screen y 20 hits row 3 while y 10 still hits row 0.
    layout.SetScroll(0, 36);
    EXPECT_EQ(CCellID(0, 1), layout.HitTest(POINT{60, 10}));
    EXPECT_EQ(CCellID(3, 1), layout.HitTest(POINT{60, 20}));
    const RECT rc = layout.GetCellRect(3, 0);
    EXPECT_EQ(18, rc.top);
    EXPECT_EQ(0, layout.GetCellRect(0, 0).top);
}

TEST(GridLayout, SizesOutsideTheGridAreRefused)
{
    CGridLayout layout = MakeForm();
    EXPECT_FALSE(layout.SetRowHeight(4, 10));
    EXPECT_FALSE(layout.SetColumnWidth(-1, 10));
    EXPECT_EQ(-1, layout.GetColumnWidth(2));
    EXPECT_EQ(80, layout.GetTotalHeight());
    EXPECT_EQ(300, layout.GetTotalWidth());
}

} // namespace
