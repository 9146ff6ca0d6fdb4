/*
 * Maps the result of a Modbus TCP store to the string shown after a save; a refusal and any
 * unlisted value both give the save-failed message.
 */
#include "pages/shared/SaveMessages.h"
#include "res/resource.h"

UINT StoreResultMessage(TcpStoreResult result)
{
    switch (result) {
    case TCP_STORE_SAVED:
        return IDS_SAVED_RESTART_TO_APPLY;
    case TCP_STORE_LOST:
        return IDS_FAILED_TO_CONNECT;
    case TCP_STORE_REFUSED:
    default:
        return IDS_SAVE_FAILED;
    }
}
