/*
 * Dispatches commands and notifications through chained message maps; the base map holds only the
 * end entry and no base, which ends every walk. FindMessageEntry searches the most derived map
 * first, then each base in turn, matching message, code and an id range. OnCmdMsg builds the
 * AFX_CALL a handler receives, and either calls the handler or, when pHandlerInfo is given, only
 * reports that one exists.
 */
#include "platform/mfc/CCmdTarget.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY s_entries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP s_map = {nullptr, s_entries};
    return &s_map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const
{
    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap;
         pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        // Each entry array ends at the first entry with a null pfn.
        for (const AFX_MSGMAP_ENTRY* pEntry = pMap->lpEntries; pEntry->pfn; ++pEntry) {
            if (pEntry->nMessage == nMessage && pEntry->nCode == nCode && pEntry->nID <= nID &&
                nID <= pEntry->nLastID)
                return pEntry;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    AFX_CALL call = {WM_COMMAND, 0, 0, nID, pExtra, nullptr};
    UINT nEntryCode = static_cast<UINT>(nCode);
    // For MAKELONG(NM_CLICK, WM_NOTIFY), the low word 0xFFFE is sign-extended back to -2, the same
    // code ON_NOTIFY stored.
    if (nCode != CN_UPDATE_COMMAND_UI && HIWORD(nCode) == WM_NOTIFY) {
        // Notification codes are small negative numbers packed into the low word.
        nEntryCode = static_cast<UINT>(static_cast<int>(static_cast<short>(LOWORD(nCode))));
        call.nMsg = WM_NOTIFY;
        if (const auto* pNotify = static_cast<AFX_NOTIFY*>(pExtra)) {
            call.lParam = reinterpret_cast<LPARAM>(pNotify->pNMHDR);
            call.pResult = pNotify->pResult;
        }
    }
    const AFX_MSGMAP_ENTRY* pEntry = FindMessageEntry(call.nMsg, nEntryCode, nID);
    if (!pEntry)
        return FALSE;
    if (pHandlerInfo) {
        // Only the target is reported; the handler does not run.
        pHandlerInfo->pTarget = this;
        return TRUE;
    }
    pEntry->pfn(this, call);
    return TRUE;
}
