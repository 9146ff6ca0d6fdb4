#include "pages/data/UnitsFile.h"
#include "platform/xml/CXmlElement.h"
#include <memory>

namespace {

// The device character of a code-point child, or nothing when it is missing or empty.
CString UnitChar(const CXmlElement& entry, LPCSTR pszTag, const CCommonWnds& common)
{
    CString strText;
    if (!entry.GetChildText(pszTag, strText) || strText.IsEmpty())
        return CString();
    CString strChar;
    strChar.Format("%c", common.CodePointToChar(strText));
    return strChar;
}

} // namespace

int ReadUnitsFile(LPCSTR pszPath, const CCommonWnds& common, CString* pastrUnitTexts, int nCapacity)
{
    // The entries after those the table keeps are not read: a longer file is as good.
    CXmlElement document;
    if (!document.LoadXmlFile(pszPath, nCapacity))
        return -1;
    int nEntries = 0;
    for (std::unique_ptr<CXmlElement> entry(document.GetFirstChild()); entry && nEntries < nCapacity;
         entry.reset(entry->GetNextSibling())) {
        pastrUnitTexts[nEntries++] = UnitChar(*entry, "val1", common) + UnitChar(*entry, "val2", common);
    }
    return nEntries;
}
