// Resource identifiers of the wizard: page templates, their controls and the icon.
#pragma once

#define IDR_MAINFRAME 128
#define IDD_SCHEDULE_PAGE 129
#define IDD_PROFILE_PAGE 131
#define IDD_PROGRAM_PAGE 133
#define IDD_MARGINS 134

// Schedule page (template 129)
#define IDC_STATION 1004
#define IDC_PROGRAM_NAME 1005
#define IDC_LABEL_CHANNEL 1006
#define IDC_LABEL_PROGRAM 1007
#define IDC_GROUP_CHANNEL 3045
#define IDC_GROUP_DATE_MODE 3046
#define IDC_GROUP_START 3047
#define IDC_LABEL_DATE 3048
#define IDC_LABEL_MODE 3049
#define IDC_LABEL_START_HOUR 3050
#define IDC_LABEL_START_MINUTE 3051
#define IDC_GROUP_END 3052
#define IDC_LABEL_END_HOUR 3053
#define IDC_LABEL_END_MINUTE 3054
#define IDC_GROUP_SAVE 3055
#define IDC_BROWSE 4069
#define IDC_CHANNEL 4110
#define IDC_START_HOUR 4111
#define IDC_START_MINUTE 4112
#define IDC_END_HOUR 4113
#define IDC_END_MINUTE 4114
#define IDC_OUTPUT_FILE 4115
#define IDC_DAY 4116
#define IDC_MODE 4117
#define IDC_NEXT_RECORDING 4118
#define IDC_CLASH 4119
#define IDC_STATION_NOTE 4120
#define IDC_GUIDE_DATE 4121
#define IDC_REPEAT 4122
#define IDC_LABEL_REPEAT 4125
#define IDC_OVER_ONCE 4126
#define IDC_MARGINS 4123
#define IDC_MARGINS_LINE 4124

// Program page (template 133), shown before the schedule page for a guide file of several programs
#define IDC_PROGRAM_LIST 4130
#define IDC_PROGRAM_HEADING 4131
#define IDC_PROGRAM_LEFT_OUT 4132
#define IDC_PROGRAM_SELECTION 4133
#define IDC_PROGRAM_MARGINS 4134

// Margins dialog (template 134), opened by the Margins button of the schedule and program pages
#define IDC_MARGIN_BEFORE 4150
#define IDC_MARGIN_AFTER 4151
#define IDC_MARGINS_ERROR 4152
#define IDC_LABEL_MARGIN_BEFORE 4153
#define IDC_LABEL_MARGIN_AFTER 4154
#define IDC_MARGIN_BEFORE_SPIN 4155
#define IDC_MARGIN_AFTER_SPIN 4156
#define IDC_MARGINS_NOTE 4157

// Profile page (template 131)
#define IDC_LABEL_TREE 1020
#define IDC_LABEL_CONTENT 1021
#define IDC_LABEL_DESCRIPTION 1022
#define IDC_PROFILE_TREE 1023
#define IDC_PROFILE_CONTENT 4029
#define IDC_DESCRIPTION 4061
#define IDC_PROFILE_NOTE 4062

// The type name of the guide's entry files, which Explorer shows in the user's language: the
// installer names it as "@zrvxipg.exe,-2100".
#define IDS_ENTRY_FILE_TYPE 2100

// Initial list items of a dialog template, applied when the dialog opens (resource type 240:
// per item a WORD control id, a WORD message, a DWORD byte count and the bytes; a WORD 0 ends it).
#define RT_DIALOG_INIT 240
#define DIALOG_INIT_ADDSTRING 0x0403
