/*
 * Keeps the download tree in step with the device tree. Both have two levels: root items name
 * directories or files of the archive root, children name files, and below a root only names that
 * IsMovableFileName accepts are copied. SelectAll rebuilds the whole list, AddToDownload copies
 * the device tree's selected directory or file, and RemoveFromDownload drops the download tree's
 * selection. TakeDownloadList turns the download tree into DownloadEntry records for the merge
 * thread, where a root without children stands for a file in the archive root.
 */
#include "pages/archive/ArchiveNames.h"
#include "pages/archive/ArchivePageState.h"
#include "pages/archive/CArchive_Load.h"

using namespace archive_page;

namespace {

// Exact text comparison; the first matching root is returned, nullptr when none matches.
HTREEITEM FindRootItem(CTreeCtrl* pTree, const CString& strText)
{
    for (HTREEITEM hItem = pTree->GetRootItem(); hItem != nullptr; hItem = pTree->GetNextSiblingItem(hItem)) {
        if (pTree->GetItemText(hItem) == strText)
            return hItem;
    }
    return nullptr;
}

HTREEITEM FindChildItem(CTreeCtrl* pTree, HTREEITEM hParent, const CString& strText)
{
    for (HTREEITEM hItem = pTree->GetChildItem(hParent); hItem != nullptr; hItem = pTree->GetNextSiblingItem(hItem)) {
        if (pTree->GetItemText(hItem) == strText)
            return hItem;
    }
    return nullptr;
}

// Appends the movable children of a device item under a download item.
void AppendMovableChildren(HTREEITEM hDeviceItem, HTREEITEM hDownloadItem)
{
    // Children keep the device tree's order; callers sort afterwards where they need it.
    for (HTREEITEM hChild = g_pDeviceTree->GetChildItem(hDeviceItem); hChild != nullptr;
         hChild = g_pDeviceTree->GetNextSiblingItem(hChild)) {
        const CString strName = g_pDeviceTree->GetItemText(hChild);
        if (IsMovableFileName(strName))
            g_pDownloadTree->InsertItem(strName, hDownloadItem, TVI_LAST);
    }
}

void DeleteChildren(CTreeCtrl* pTree, HTREEITEM hParent)
{
    HTREEITEM hChild = pTree->GetChildItem(hParent);
    while (hChild != nullptr) {
        // The next sibling is fetched first, because a deleted item's handle can no longer be
        // followed.
        const HTREEITEM hNext = pTree->GetNextSiblingItem(hChild);
        pTree->DeleteItem(hChild);
        hChild = hNext;
    }
}

} // namespace

void CArchive_Load::SelectAll()
{
    g_pDownloadTree->DeleteAllItems();
    // Every root is copied, even one without movable children, unlike in AddNewDirectory.
    for (HTREEITEM hItem = g_pDeviceTree->GetRootItem(); hItem != nullptr;
         hItem = g_pDeviceTree->GetNextSiblingItem(hItem))
        g_pDownloadTree->InsertItem(g_pDeviceTree->GetItemText(hItem), TVI_ROOT, TVI_LAST);
    HTREEITEM hDownloadItem = g_pDownloadTree->GetRootItem();
    // Pairs roots by position: the first pass inserted them with TVI_LAST in device order, so the
    // nth download root matches the nth device root.
    for (HTREEITEM hItem = g_pDeviceTree->GetRootItem(); hItem != nullptr && hDownloadItem != nullptr;
         hItem = g_pDeviceTree->GetNextSiblingItem(hItem)) {
        AppendMovableChildren(hItem, hDownloadItem);
        hDownloadItem = g_pDownloadTree->GetNextSiblingItem(hDownloadItem);
    }
}

void CArchive_Load::AddToDownload()
{
    const HTREEITEM hSelected = g_pDeviceTree->GetSelectedItem();
    if (hSelected == nullptr)
        return;
    // A root item is a directory; any other item is a file.
    if (g_pDeviceTree->GetParentItem(hSelected) == nullptr)
        AddDirectory(hSelected);
    else
        AddFile(hSelected);
}

void CArchive_Load::AddDirectory(HTREEITEM hDeviceItem)
{
    // A root with no children adds nothing.
    if (!g_pDeviceTree->ItemHasChildren(hDeviceItem))
        return;
    const HTREEITEM hDownloadItem = FindRootItem(g_pDownloadTree, g_pDeviceTree->GetItemText(hDeviceItem));
    // An existing directory is refilled from scratch, so it ends up holding exactly the current
    // movable children, with no duplicates.
    if (hDownloadItem != nullptr)
        RefillDirectory(hDeviceItem, hDownloadItem);
    else
        AddNewDirectory(hDeviceItem);
}

void CArchive_Load::RefillDirectory(HTREEITEM hDeviceItem, HTREEITEM hDownloadItem)
{
    DeleteChildren(g_pDownloadTree, hDownloadItem);
    AppendMovableChildren(hDeviceItem, hDownloadItem);
    g_pDownloadTree->SortChildren(hDownloadItem);
}

void CArchive_Load::AddNewDirectory(HTREEITEM hDeviceItem)
{
    const HTREEITEM hNew = g_pDownloadTree->InsertItem(g_pDeviceTree->GetItemText(hDeviceItem), TVI_ROOT, TVI_SORT);
    AppendMovableChildren(hDeviceItem, hNew);
    // A directory without any movable file is removed again, so this path never leaves an empty
    // directory.
    if (!g_pDownloadTree->ItemHasChildren(hNew))
        g_pDownloadTree->DeleteItem(hNew);
    else
        g_pDownloadTree->SortChildren(hNew);
}

void CArchive_Load::AddFile(HTREEITEM hDeviceItem)
{
    const CString strDirectory = g_pDeviceTree->GetItemText(g_pDeviceTree->GetParentItem(hDeviceItem));
    const HTREEITEM hDownloadItem = FindRootItem(g_pDownloadTree, strDirectory);
    if (hDownloadItem != nullptr)
        AddFileToDirectory(hDeviceItem, hDownloadItem);
    else
        AddFileWithDirectory(hDeviceItem);
}

void CArchive_Load::AddFileToDirectory(HTREEITEM hDeviceItem, HTREEITEM hDownloadItem)
{
    const CString strName = g_pDeviceTree->GetItemText(hDeviceItem);
    // A file that is already listed, or that is not movable, is ignored.
    if (FindChildItem(g_pDownloadTree, hDownloadItem, strName) != nullptr || !IsMovableFileName(strName))
        return;
    g_pDownloadTree->InsertItem(strName, hDownloadItem, TVI_LAST);
    g_pDownloadTree->SortChildren(hDownloadItem);
}

void CArchive_Load::AddFileWithDirectory(HTREEITEM hDeviceItem)
{
    const CString strName = g_pDeviceTree->GetItemText(hDeviceItem);
    if (!IsMovableFileName(strName))
        return;
    const CString strDirectory = g_pDeviceTree->GetItemText(g_pDeviceTree->GetParentItem(hDeviceItem));
    const HTREEITEM hNew = g_pDownloadTree->InsertItem(strDirectory, TVI_ROOT, TVI_SORT);
    g_pDownloadTree->InsertItem(strName, hNew, TVI_LAST);
}

void CArchive_Load::RemoveFromDownload()
{
    const HTREEITEM hSelected = g_pDownloadTree->GetSelectedItem();
    // With nothing selected the whole list is cleared.
    if (hSelected == nullptr) {
        g_pDownloadTree->DeleteAllItems();
        return;
    }
    const HTREEITEM hParent = g_pDownloadTree->GetParentItem(hSelected);
    g_pDownloadTree->DeleteItem(hSelected);
    // Removing the last file of a directory removes the directory too; a selected root has no
    // parent and goes with all its children.
    if (hParent != nullptr && !g_pDownloadTree->ItemHasChildren(hParent))
        g_pDownloadTree->DeleteItem(hParent);
}

std::vector<DownloadEntry> archive_page::TakeDownloadList()
{
    std::vector<DownloadEntry> entries;
    for (HTREEITEM hItem = g_pDownloadTree->GetRootItem(); hItem != nullptr;
         hItem = g_pDownloadTree->GetNextSiblingItem(hItem)) {
        DownloadEntry entry;
        entry.strName = g_pDownloadTree->GetItemText(hItem);
        for (HTREEITEM hChild = g_pDownloadTree->GetChildItem(hItem); hChild != nullptr;
             hChild = g_pDownloadTree->GetNextSiblingItem(hChild))
            entry.files.push_back(g_pDownloadTree->GetItemText(hChild));
        entries.push_back(entry);
    }
    return entries;
}
