#pragma once
#include "platform/mfc/CObject.h"
#include <windows.h>

class CCmdTarget;
class CCmdUI;

// A message as the map hands it to a handler: the raw message, and for commands
// and notifications the id, the update object and where a result is left.
struct AFX_CALL
{
    UINT nMsg;
    WPARAM wParam;
    LPARAM lParam;
    UINT nId;
    void* pExtra;
    LRESULT* pResult;
};

using AFX_THUNK = LRESULT (*)(CCmdTarget* pTarget, const AFX_CALL& call);

struct AFX_MSGMAP_ENTRY
{
    UINT nMessage;   // window message, WM_COMMAND, WM_NOTIFY, or reflected
    UINT nCode;      // notification or command code
    UINT nID;        // first control or command id
    UINT nLastID;    // last id of a range
    AFX_THUNK pfn;
};

struct AFX_MSGMAP
{
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Passed with a WM_NOTIFY through OnCmdMsg.
struct AFX_NOTIFY
{
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

// Filled instead of calling the handler, when a caller only asks who handles.
struct AFX_CMDHANDLERINFO
{
    CCmdTarget* pTarget;
};

const int CN_COMMAND = 0;
const int CN_UPDATE_COMMAND_UI = -1;

// Notifications a parent sends back to the control that caused them.
const UINT WM_REFLECT_BASE = 0xBC00;
// All WM_CTLCOLOR* messages are looked up under this one number.
#ifndef WM_CTLCOLOR
#define WM_CTLCOLOR 0x0019
#endif

// Anything that handles commands through a message map.
class CCmdTarget : public CObject
{
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    // nCode: CN_COMMAND or a control notification, CN_UPDATE_COMMAND_UI with a
    // CCmdUI in pExtra, or MAKELONG(code, WM_NOTIFY) with an AFX_NOTIFY.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

protected:
    // The most derived entry for the message, code and id; null when none.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const;
};

#define DECLARE_MESSAGE_MAP() \
public: \
    static const AFX_MSGMAP* GetThisMessageMap(); \
    const AFX_MSGMAP* GetMessageMap() const override; \
protected:

// Handlers are reached through small lambdas, so that each entry checks the
// handler's signature at compile time.
#define BEGIN_MESSAGE_MAP(theClass, baseClass) \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap() \
    { \
        using ThisClass = theClass; \
        using TheBaseClass = baseClass; \
        static const AFX_MSGMAP_ENTRY s_entries[] = {

#define END_MESSAGE_MAP() \
            {0, 0, 0, 0, nullptr}}; \
        static const AFX_MSGMAP s_map = {&TheBaseClass::GetThisMessageMap, s_entries}; \
        return &s_map; \
    }

#define AFX_HANDLER(body) \
    [](CCmdTarget* pTarget, const AFX_CALL& call) -> LRESULT { \
        ThisClass* pThis = static_cast<ThisClass*>(pTarget); \
        (void)pThis; (void)call; \
        body \
    }

#define ON_COMMAND(id, memberFxn) \
    {WM_COMMAND, static_cast<UINT>(CN_COMMAND), static_cast<UINT>(id), static_cast<UINT>(id), \
     AFX_HANDLER(pThis->memberFxn(); return 0;)},

#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
    {WM_COMMAND, static_cast<UINT>(CN_COMMAND), static_cast<UINT>(id), static_cast<UINT>(idLast), \
     AFX_HANDLER(pThis->memberFxn(call.nId); return 0;)},

#define ON_UPDATE_COMMAND_UI(id, memberFxn) \
    {WM_COMMAND, static_cast<UINT>(CN_UPDATE_COMMAND_UI), static_cast<UINT>(id), static_cast<UINT>(id), \
     AFX_HANDLER(pThis->memberFxn(static_cast<CCmdUI*>(call.pExtra)); return 0;)},

#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn) \
    {WM_COMMAND, static_cast<UINT>(CN_UPDATE_COMMAND_UI), static_cast<UINT>(id), static_cast<UINT>(idLast), \
     AFX_HANDLER(pThis->memberFxn(static_cast<CCmdUI*>(call.pExtra)); return 0;)},

#define ON_CONTROL(code, id, memberFxn) \
    {WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id), \
     AFX_HANDLER(pThis->memberFxn(); return 0;)},

#define ON_CONTROL_RANGE(code, id, idLast, memberFxn) \
    {WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(idLast), \
     AFX_HANDLER(pThis->memberFxn(call.nId); return 0;)},

#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)

#define ON_NOTIFY(code, id, memberFxn) \
    {WM_NOTIFY, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id), \
     AFX_HANDLER(pThis->memberFxn(reinterpret_cast<NMHDR*>(call.lParam), call.pResult); return 0;)},

#define ON_MESSAGE(message, memberFxn) \
    {static_cast<UINT>(message), 0, 0, 0, \
     AFX_HANDLER(return pThis->memberFxn(call.wParam, call.lParam);)},

// Reflected to the control that sent them: the control handles its own
// notifications and the parent never sees them.
#define ON_CONTROL_REFLECT(code, memberFxn) \
    {WM_REFLECT_BASE + WM_COMMAND, static_cast<UINT>(code), 0, 0, \
     AFX_HANDLER(pThis->memberFxn(); return 0;)},
