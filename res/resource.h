#pragma once
// Resource ids of the built-in language; every satellite library uses the same ids.

#define IDS_FAILED_TO_CONNECT                   170
#define IDS_ILLEGAL_DATA_VALUE                  171
#define IDS_SLAVE_DEVICE_FAILURE                172
#define IDS_SLAVE_DEVICE_BUSY                   173
#define IDS_ILLEGAL_FUNCTION                    255
#define IDS_ILLEGAL_ADDRESS                     256
#define IDS_CONFIRMATION                        257
#define IDS_NEGATIVE_CONFIRMATION               258
#define IDS_MEMORY_PARITY_ERROR                 259
#define IDS_FAILED_TO_SEND_MESSAGE              264
#define IDS_CONNECTION_ERROR                    300
#define IDS_FAILED_TO_CREATE_LOCAL_CONNECTION   304
#define IDS_APP_TITLE                           57344
