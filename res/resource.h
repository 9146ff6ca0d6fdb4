#pragma once
// Resource ids of the built-in language; every satellite library uses the same ids.

#define IDS_CONNECTION_ERROR            300
#define IDS_APP_TITLE                   57344
