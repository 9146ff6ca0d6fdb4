/*
 * Numeric ids shared by the C++ code and the resource scripts, grouped by kind: strings, the main
 * frame bundle, context menus, commands, dialogs and their controls, page windows and controls,
 * and bitmaps. Windows finds a resource by its type and id together, so a number may repeat across
 * kinds, as 100 does for IDS_OLE_INIT_FAILED and IDD_ABOUTBOX. Only the block guarded by
 * RC_INVOKED is seen by the resource compiler alone.
 */
#pragma once
// Resource ids of the built-in language; every satellite library uses the same ids.

// ---------------------------------------------------------------- strings
#define IDS_OLE_INIT_FAILED                     100
// Strings are looked up one id at a time, so gaps such as 129 to 131 cost nothing, and a new
// string may take any value that no other string uses. Changing a value breaks each satellite
// library still built with the old one.
#define IDS_TRANSMISSION_MODE                   129
#define IDS_DEVICE_WILL_REBOOT                  131
#define IDS_NAV_DEVICE_LIST                     132
#define IDS_ETHERNET                            133
#define IDS_SERIAL_PORT                         134
#define IDS_SAVE_FAILED                         137
#define IDS_SAVED_RESTART_TO_APPLY              138
#define IDS_BASIC_INFORMATION                   139
#define IDS_NAME                                140
#define IDS_DESCRIPTION                         141
#define IDS_DHCP                                142
#define IDS_ON_OFF                              143
#define IDS_IP_SETTINGS                         144
#define IDS_IP_ADDRESS                          145
#define IDS_SUBNET_MASK                         146
#define IDS_GATEWAY                             147
#define IDS_MAC_ADDRESS                         148
#define IDS_PORTS_SETTINGS                      149
#define IDS_WEB_SERVER_PORT                     150
// 152, 170 and 176 are also the ids of the three context menus; strings and menus are different
// resource types, so none of these collide.
#define IDS_FTP_DATA_PORT                       152
#define IDS_SAVE_CONFIGURATION                  153
#define IDS_SERIAL_NUMBER                       154
#define IDS_DEVICE_NAME                         155
#define IDS_NO_MODULES                          156
#define IDS_DEVICE_LIST_TITLE                   157
#define IDS_REFRESH                             158
#define IDS_PLEASE_RESTART                      159
#define IDS_TCP_SLAVE_ADDRESS                   162
#define IDS_TRANSMISSION_SPEED                  163
#define IDS_RESTART                             164
#define IDS_MODBUS_TCP_SLAVE                    165
#define IDS_MODBUS_TCP_PORT                     166
#define IDS_NUMBER_OF_CONNECTIONS               167
#define IDS_MODBUS_TIMEOUT                      168
#define IDS_FAILED_TO_CONNECT                   170
#define IDS_ILLEGAL_DATA_VALUE                  171
#define IDS_SLAVE_DEVICE_FAILURE                172
#define IDS_SLAVE_DEVICE_BUSY                   173
#define IDS_NAME_TOO_LONG                       176
#define IDS_DESCRIPTION_TOO_LONG                177
#define IDS_CHANNEL                             178
#define IDS_ADDRESS_OUT_OF_RANGE                180
#define IDS_CONNECTIONS_OUT_OF_RANGE            183
#define IDS_TIMEOUT_OUT_OF_RANGE                184
#define IDS_NUMBER_TOO_LARGE                    202
#define IDS_VALUE                               207
#define IDS_VALUE_NAME                          209
#define IDS_LOADING                             211
#define IDS_UNIT                                213
#define IDS_STOP_LOADING                        225
#define IDS_MODBUS_SLAVE                        230
#define IDS_MODBUS_MASTER                       231
#define IDS_LOADING_STOPPED                     232
#define IDS_GRID                                234
#define IDS_VERSION_NUMBER                      235
#define IDS_CONFIGURATION                       236
#define IDS_SELECTED_DEVICE_IP                  242
#define IDS_DEVICE_ADDRESS                      243
#define IDS_VALUE_NUMBER                        254
#define IDS_ILLEGAL_FUNCTION                    255
#define IDS_ILLEGAL_ADDRESS                     256
#define IDS_CONFIRMATION                        257
#define IDS_NEGATIVE_CONFIRMATION               258
#define IDS_MEMORY_PARITY_ERROR                 259
#define IDS_BASE_REGISTER_ERROR                 260
#define IDS_FTP_COMMAND_PORT                    261
#define IDS_TRANSMISSION_RATE                   262
#define IDS_RESET_TO_APPLY                      263
#define IDS_FAILED_TO_SEND_MESSAGE              264
#define IDS_ARCHIVE_REMOVED                     268
#define IDS_CONFIRM_RESTART                     269
#define IDS_DEFAULTS_NEED_RESTART               270
#define IDS_SET_DEFAULT_MAC                     271
#define IDS_LOAD_CONFIGURATION                  272
#define IDS_WRONG_MAC_FORMAT                    273
// InitInstance shows this string, like IDS_OLE_INIT_FAILED, before any language is selected, so
// both must exist in the built-in resources.
#define IDS_ALREADY_RUNNING                     274
#define IDS_NO_DEVICE_SELECTED                  275
#define IDS_ONLY_LIST_VALUES                    276
#define IDS_ARCHIVE                             277
#define IDS_LOAD_ARCHIVE_FILES                  278
#define IDS_FTP_USER                            279
#define IDS_FTP_PASSWORD                        280
#define IDS_FTP_PORT_NUMBER                     281
#define IDS_CONNECT                             282
#define IDS_DISCONNECT                          283
#define IDS_FILES_TO_DOWNLOAD                   284
#define IDS_ARCHIVE_FILES_IN_DEVICE             285
#define IDS_SELECT_ALL                          286
#define IDS_DESELECT_ALL                        287
#define IDS_DESTINATION_FOLDER                  288
#define IDS_DOWNLOAD                            289
#define IDS_USER_NAME_TOO_LONG                  290
#define IDS_PASSWORD_TOO_LONG                   291
#define IDS_FTP_PORT_OUT_OF_RANGE               292
#define IDS_FIELDS_EMPTY                        293
#define IDS_DEVICE_DISCONNECTED                 294
#define IDS_PATH_NOT_SELECTED                   295
#define IDS_FILES_NOT_SELECTED                  296
#define IDS_COPYING_IN_PROGRESS                 297
#define IDS_CONFIRM_DISCONNECT                  298
#define IDS_MAKE_ONE_ARCHIVE_FILE               299
#define IDS_CONNECTION_ERROR                    300
#define IDS_DOWNLOADING_FILES                   301
#define IDS_FILE_LOADED                         302
#define IDS_CONFIGURATION_SAVED                 303
#define IDS_FAILED_TO_CREATE_LOCAL_CONNECTION   304
#define IDS_SELECTED_SERIAL_PORT                305
#define IDS_ARCHIVE_NEEDS_MODBUS_TCP            306
#define IDS_NO_DEVICE_CHOSEN                    307
#define IDS_CANNOT_WRITE_FILE                   308
#define IDS_FILES_NOT_COPIED                    309
#define IDS_CANNOT_READ_FILE                    310
// The framework reads the application name from 57344 when the app's constructor passes none;
// InitInstance loads it again for the main window's caption.
#define IDS_APP_TITLE                           57344
#define IDS_IDLE_MESSAGE                        57345
#define IDS_CANNOT_OPEN_DOCUMENT                61704

// ---------------------------------------------------------------- main frame bundle
// Menu, accelerator table and document string of the main frame.
#define IDR_MAINFRAME                           128
// Same value as IDR_MAINFRAME; InitInstance loads the big window icon by this id with LoadIconA
// from the current resource module.
#define IDI_MAINFRAME                           128

// ---------------------------------------------------------------- context menus
#define IDR_DEVICE_MENU                         152     // device list, Modbus TCP mode
#define IDR_ARCHIVE_TREE_MENU                   170     // device tree of the archive page
#define IDR_USB_DEVICE_MENU                     176     // device list, USB mode

// ---------------------------------------------------------------- commands
#define ID_OPTIONS_LANGUAGES                    32775
// Menu commands arrive as WM_COMMAND carrying these numbers, so none may equal another command or
// a control id that reaches the same handlers.
#define ID_COMM_MODBUS_TCP                      32794
#define ID_COMM_USB                             32795
#define ID_DEVICE_CHANGE_IP                     32798
#define ID_DEVICE_GO_TO_WWW                     32799
#define ID_DEVICE_RESTART                       32800
#define ID_DEVICE_DELETE_ARCHIVE                32802
#define ID_DEVICE_DEFAULT_CONFIGURATION         32803
#define ID_ARCHIVE_DELETE                       32806
#define ID_USB_DEVICE_DELETE_ARCHIVE            32807
#define ID_USB_DEVICE_DEFAULT_CONFIGURATION     32808
#define ID_USB_DEVICE_RESTART                   32809
// One command per listed language: first + index in the Languages submenu.
#define ID_LANGUAGE_FIRST                       0x6F00
// The range holds 256 ids, 0x6F00 to 0x6FFF or 28416 to 28671, so at most 256 languages fit; the
// third listed language, index 2, sends 0x6F02. No other command may fall inside it.
#define ID_LANGUAGE_LAST                        0x6FFF

// The framework's own ids that the scripts use. C++ code takes them from the
// framework's headers, which declare them as constants of the same values.
#ifdef RC_INVOKED
#define ID_APP_ABOUT                            57664
// These must equal the framework's values exactly: the scripts' menus send the number, and C++
// handlers match on the framework constant, as ID_APP_ABOUT 57664 reaches CConfigApp::OnAppAbout.
#define ID_APP_EXIT                             57665
#define ID_VIEW_STATUS_BAR                      59393
#define ID_EDIT_COPY                            57634
#define ID_EDIT_CUT                             57635
#define ID_EDIT_PASTE                           57637
#define ID_EDIT_UNDO                            57643
#define ID_NEXT_PANE                            57680
#define ID_PREV_PANE                            57681
// -1 serves static controls that code never looks up; any number of them may share it.
#define IDC_STATIC                              (-1)
#endif

// ---------------------------------------------------------------- dialogs
#define IDD_ABOUTBOX                            100
#define IDD_PROGRES                             108
#define IDD_PROGRES_LONG                        111
#define IDD_PASSWORD                            112
#define IDD_CHANGE_IP                           151

// Controls of the dialogs.
#define IDC_SUBNET_MASK                         1017
// The scripts' controls and the code find each other only through these numbers, so both must use
// the same value; a field and its label take separate ids, as 1017 and 1041 do for the subnet
// mask.
#define IDC_DHCP                                1034
#define IDC_IP_ADDRESS_LABEL                    1040
#define IDC_SUBNET_MASK_LABEL                   1041
#define IDC_FTP_DATA_PORT_LABEL                 1042
#define IDC_FTP_COMMAND_PORT_LABEL              1043
#define IDC_WEB_SERVER_PORT_LABEL               1044
#define IDC_MODBUS_TCP_PORT_LABEL               1045
#define IDC_PASSWORD                            1055
#define IDC_IP_ADDRESS                          1078
#define IDC_GATEWAY                             1081
#define IDC_RESTART                             1082
#define IDC_PROGRESS                            1085
#define IDC_GATEWAY_LABEL                       1087
#define IDC_DHCP_LABEL                          1088
#define IDC_RESTART_LABEL                       1089
#define IDC_FTP_DATA_PORT                       1093
#define IDC_FTP_COMMAND_PORT                    1094
#define IDC_WEB_SERVER_PORT                     1095
#define IDC_MODBUS_TCP_PORT                     1096

// ---------------------------------------------------------------- windows and page controls
#define IDC_NAV_DEVICE_LIST                     1
// Control ids need to be unique only among the children of one parent, so these small values serve
// as long as no sibling also uses 1 to 4.
#define IDC_NAV_ETHERNET                        2
#define IDC_NAV_SERIAL_PORT                     3
#define IDC_NAV_ARCHIVE                         4
#define IDC_PAGE                                1075    // every page window
#define IDC_PAGE_GRID                           106     // the main grid of each page
#define IDC_TITLE_GRID                          4102    // serial, archive and data pages
#define IDC_IP_TITLE_GRID                       4103
#define IDC_LIST_TITLE_GRID                     4105
#define IDC_REFRESH                             1006
// Page buttons are numbered in blocks: 1100 to 1103 for the IP page, 1110 to 1112 for the serial
// page, and 1113 onward for the archive page. A button reports clicks as WM_COMMAND with its id,
// so none may equal a menu command id.
#define IDC_IP_SAVE                             1100
#define IDC_IP_RESTART                          1101
#define IDC_IP_DEFAULT_MAC                      1102
#define IDC_IP_LOAD                             1103
#define IDC_SERIAL_SAVE                         1110
#define IDC_SERIAL_RESTART                      1111
#define IDC_SERIAL_LOAD                         1112
#define IDC_ARCHIVE_CONNECT                     1113
#define IDC_ARCHIVE_DISCONNECT                  1114
#define IDC_ARCHIVE_SELECT_ALL                  1115
#define IDC_ARCHIVE_DESELECT_ALL                1116
#define IDC_ARCHIVE_ADD                         1117
#define IDC_ARCHIVE_REMOVE                      1118
#define IDC_DESTINATION_GRID                    1119
#define IDC_ARCHIVE_BROWSE                      1120
#define IDC_ARCHIVE_DOWNLOAD                    1122
#define IDC_ARCHIVE_STOP                        1123
#define IDC_DOWNLOAD_TREE                       4118
#define IDC_DEVICE_TREE                         4119
#define IDC_DOWNLOAD_TREE_HEADING               4120
#define IDC_ARCHIVE_HEADING                     4121    // two headings share it
#define IDC_COPYING_NOTICE                      4128
#define IDC_ONE_FILE_CHECK                      4129    // shared with the progress list
#define IDC_PROGRESS_LIST                       4129
#define IDC_ONE_FILE_LABEL                      4130
#define IDC_DATA_PROGRESS                       210
#define IDC_DATA_LOADING                        212

// ---------------------------------------------------------------- bitmaps
#define IDB_ARROW_LEFT                          160
// Bitmaps form their own resource type, so 163 being also IDS_TRANSMISSION_SPEED causes no clash.
#define IDB_ARROW_RIGHT                         163
#define IDB_FOLDER_OPEN                         169
