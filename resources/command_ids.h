#pragma once
// The ids of menu 100's entries and of accelerator table 100's commands. A
// submenu's id is also the id of its menu-bar entry; an item's id is the
// command it sends and the id of its menu-help line in the string table.

enum CommandId : unsigned long {
    // Submenus. Exit and About share their ids with the commands below.
    kFileMenu = 1000,
    kEditMenu = 1010,
    kOptionsMenu = 1020,
    kDisplayOptionsMenu = 1019,
    kUrlSettingsMenu = 1025,
    kStripOptionsMenu = 1062,
    kExternalEditorMenu = 1028,
    kFilenameSettingsMenu = 1052,
    kExitMenu = 1030,
    kAboutMenu = 1040,

    // File
    kCommandOpenFile = 1001,
    kCommandReloadSource = 1005,
    kCommandReloadRawHtml = 1006,
    kCommandSaveAs = 1004,
    kCommandSaveNoPrompt = 1007,
    kCommandPrint = 1008,
    kCommandExit = 1030,  // also the Exit submenu's first item, and F3

    // Edit
    kCommandCut = 1012,
    kCommandCopy = 1011,
    kCommandPaste = 1013,
    kCommandSelectAll = 1014,
    kCommandUndo = 1016,

    // Options, Display Options
    kCommandFont = 1021,
    kCommandWordWrap = 1022,
    // Options, URL Settings
    kCommandAddUrls = 1023,
    kCommandLeaveUrls = 1024,
    // Options, Strip Options
    kCommandIgnoreBreaks = 1063,
    kCommandIgnoreLineEnds = 1064,
    // Options, External Editor Settings
    kCommandUseWorkFile = 1027,
    kCommandUseClipboard = 1026,
    // Options, Filename Settings
    kCommandUnderscoreForSpace = 1054,
    kCommandLeaveSpace = 1053,
    kCommandEnterSavePath = 1060,
    kCommandUseSavePath = 1061,
    kCommandEnterLoadPath = 1066,
    kCommandUseLoadPath = 1067,
    kCommandEnterSaveExtension = 1068,
    // Options
    kCommandSaveSettings = 1045,

    // Exit
    kCommandExitToWordProcessor = 1050,

    // About (the menu-bar entry itself sends it, as does Alt+A)
    kCommandAbout = 1040,

    // Keys without a menu item.
    kCommandCtrlBackslash = 1015,  // Ctrl+\ : not handled
    kCommandCreditLine = 1065,     // Ctrl+P
};
