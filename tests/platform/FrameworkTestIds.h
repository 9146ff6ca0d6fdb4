/*
 * Identifiers of dialogs, a menu, a prompt string, controls and commands that the framework tests
 * use.
 */
#pragma once

#define IDD_NUMBER    9001
#define IDD_PROGRESS  9002
#define IDM_OPTIONS   9003
#define IDS_PROMPT    9004
#define IDC_NUMBER    1093
#define IDC_TEXT      1055
#define IDC_PROGRESS  1085
#define ID_LANGUAGES  32775
#define ID_USB        32795
#define ID_TCP        32794
#define ID_UNHANDLED  32800
