; The wizard's installer: zrvxipg.exe beside the Zorvix II recorder, or in a folder of its own when no
; recorder is installed. packaging/CMakeLists.txt passes the defines checked below.
; Saved as UTF-8 with a byte-order mark: makensis reads a script without one in the build machine's
; code page, which would garble the Japanese texts.
Unicode true

!macro Required NAME
    !ifndef ${NAME}
        !error "makensis needs -D${NAME}=... (see packaging/CMakeLists.txt)"
    !endif
!macroend
!insertmacro Required VERSION
!insertmacro Required VERSION_FOUR
!insertmacro Required WIZARD_EXE
!insertmacro Required README
!insertmacro Required README_JA
!insertmacro Required OUTFILE

!include LogicLib.nsh
!include Sections.nsh
!include Integration.nsh

!define PRODUCT "ZRVXIPG Wizard"
; The recorder is a 32-bit program: its machine-wide key lives in the 32-bit registry view.
!define RECORDER_KEY "Software\Halvane\Zorvix II"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\ZRVXIPG"
!define OPEN_WITH_KEY "Software\Classes\Applications\zrvxipg.exe"
; The guide's file types. HKLM\Software\Classes is one key for both registry views (Windows 7 and
; later, and Wine), so the 32-bit view that the installer keeps reaches the 64-bit shell too.
!define CLASSES "Software\Classes"
!define PROGID "ZRVXIPG.GuideEntry"
!define IDS_ENTRY_FILE_TYPE 2100  ; res/resource.h
!define MIME_TYPES "Software\Classes\MIME\Database\Content Type"
; What the installer added for one extension, as a DWORD of these bits in the uninstall key under
; "Added <extension>": the uninstaller removes that and nothing else.
!define ADDED_EXT_KEY 1
!define ADDED_DEFAULT 2
!define ADDED_CONTENT_TYPE 4
!define ADDED_OPEN_WITH_KEY 8
!define ADDED_MIME_KEY 16
!define ADDED_MIME_EXTENSION 32
; A value found empty names no program: it is filled, and put back empty on uninstall.
!define FOUND_EMPTY_DEFAULT 64
!define FOUND_EMPTY_CONTENT_TYPE 128
!define FOUND_EMPTY_MIME_EXTENSION 256
; The job list tidied at each logon, from the Run key of the 32-bit view that the installer keeps
; (SetRegView 32): Windows starts its programs at logon as it does the 64-bit view's, and the wizard
; is a 32-bit program.
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define RUN_VALUE "zrvxipg"
!define TIDY_COMMAND '"$INSTDIR\zrvxipg.exe" /tidy'
; Names of our own, so that none can be taken for a file of the recorder's.
!define UNINSTALLER "zrvxipg-uninstall.exe"
!define README_NAME "zrvxipg-readme.txt"
!define README_JA_NAME "zrvxipg-readme-ja.txt"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
InstallDir "$PROGRAMFILES\ZRVXIPG"
ShowInstDetails show
ShowUninstDetails show

; English first: a user whose UI language the installer has no texts for gets the first language.
; NSIS picks the language from the user's UI language at start, so there is no language dialog.
LoadLanguageFile "${NSISDIR}\Contrib\Language files\English.nlf"
LoadLanguageFile "${NSISDIR}\Contrib\Language files\Japanese.nlf"

!pragma warning disable 9100  ; no LegalCopyright: the version block names the product and version only
VIProductVersion "${VERSION_FOUR}"
VIFileVersion "${VERSION_FOUR}"
!macro VersionKeys LANG SETUP
    VIAddVersionKey /LANG=${LANG} "ProductName" "${PRODUCT}"
    VIAddVersionKey /LANG=${LANG} "ProductVersion" "${VERSION}"
    VIAddVersionKey /LANG=${LANG} "FileVersion" "${VERSION}"
    VIAddVersionKey /LANG=${LANG} "FileDescription" "${PRODUCT} ${VERSION} ${SETUP}"
!macroend
!insertmacro VersionKeys ${LANG_ENGLISH} "Setup"
!insertmacro VersionKeys ${LANG_JAPANESE} "セットアップ"

LangString IntroBeside ${LANG_ENGLISH} "Zorvix II is installed in the folder below: the wizard will be installed beside it."
LangString IntroBeside ${LANG_JAPANESE} "Zorvix II は下のフォルダーにインストールされています。ウィザードも同じフォルダーにインストールされます。"
LangString IntroOwnFolder ${LANG_ENGLISH} "Zorvix II was not found on this computer: the wizard will be installed in a folder of its own."
LangString IntroOwnFolder ${LANG_JAPANESE} "このコンピューターに Zorvix II が見つかりませんでした。ウィザードは専用のフォルダーにインストールされます。"
LangString Upgrading ${LANG_ENGLISH} "Upgrading the installation in $INSTDIR"
LangString Upgrading ${LANG_JAPANESE} "$INSTDIR にあるインストールを更新しています"
LangString InstallingOwnFolder ${LANG_ENGLISH} "Zorvix II was not found: installing in $INSTDIR"
LangString InstallingOwnFolder ${LANG_JAPANESE} "Zorvix II が見つかりませんでした。$INSTDIR にインストールしています"
LangString InstallingBeside ${LANG_ENGLISH} "Zorvix II found: installing beside it in $INSTDIR"
LangString InstallingBeside ${LANG_JAPANESE} "Zorvix II が見つかりました。同じフォルダー $INSTDIR にインストールしています"
LangString Installing ${LANG_ENGLISH} "Installing in $INSTDIR"
LangString Installing ${LANG_JAPANESE} "$INSTDIR にインストールしています"
LangString SectionWizard ${LANG_ENGLISH} "${PRODUCT} (required)"
LangString SectionWizard ${LANG_JAPANESE} "${PRODUCT} (必須)"
; Short enough for the classic components page's narrow list; the text above it says what it does.
LangString SectionFileTypes ${LANG_ENGLISH} "Program-guide entries (.tvpi, .tvpid)"
LangString SectionFileTypes ${LANG_JAPANESE} "番組情報ファイル (.tvpi、.tvpid)"
LangString SectionLogonTidy ${LANG_ENGLISH} "Remove one-time recordings that are over at logon"
LangString SectionLogonTidy ${LANG_JAPANESE} "終了した1回だけの録画をログオン時に予約から削除"
LangString ComponentsIntro ${LANG_ENGLISH} "Choose what to install. With the program-guide entries chosen, the .tvpi and .tvpid files that online guides send open in the wizard; with the logon choice, one-time recordings that are over leave the schedule."
LangString ComponentsIntro ${LANG_JAPANESE} "インストールする項目を選んでください。番組情報ファイルを選ぶと、オンラインの番組表が送る .tvpi と .tvpid のファイルがウィザードで開きます。ログオン時の削除を選ぶと、終了した1回だけの録画がログオンのたびに予約から消えます。"
; The name of both types where a program reads the ProgID's default value; Explorer shows the
; FriendlyTypeName, the exe's own string in the viewing user's language.
LangString TypeName ${LANG_ENGLISH} "TV program-guide entry"
LangString TypeName ${LANG_JAPANESE} "番組情報ファイル"

Var RecorderDir  ; the recorder's install directory, empty when it was not found
Var Upgrade      ; 1 when an earlier installation is upgraded where it is
Var CreatedDir   ; 1 when the installation folder is ours: made by this installer or an earlier one
Var Intro

Page components
ComponentText "$(ComponentsIntro)"
Page directory SkipWhenUpgrading
DirText "$Intro"
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "$(SectionWizard)" SectionWizard
    SectionIn RO
    SetRegView 32
    ${If} $Upgrade = 1
        DetailPrint "$(Upgrading)"
    ${ElseIf} $RecorderDir == ""
        DetailPrint "$(InstallingOwnFolder)"
    ${ElseIf} $INSTDIR == $RecorderDir
        DetailPrint "$(InstallingBeside)"
    ${Else}
        DetailPrint "$(Installing)"
    ${EndIf}
    ${IfNot} ${FileExists} "$INSTDIR\*.*"
        StrCpy $CreatedDir 1
    ${EndIf}

    SetOutPath "$INSTDIR"
    File "/oname=zrvxipg.exe" "${WIZARD_EXE}"
    File "/oname=${README_NAME}" "${README}"
    File "/oname=${README_JA_NAME}" "${README_JA}"
    WriteUninstaller "$INSTDIR\${UNINSTALLER}"

    WriteRegStr HKLM "${OPEN_WITH_KEY}" "FriendlyAppName" "${PRODUCT}"
    WriteRegStr HKLM "${OPEN_WITH_KEY}\shell\open\command" "" '"$INSTDIR\zrvxipg.exe" "%1"'

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\zrvxipg.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "CreatedInstallFolder" $CreatedDir
SectionEnd

; With the bits of $1: a value the installer set and that still holds ours is removed, or emptied
; again when it was found empty.
!macro TakeBackValue KEY NAME OURS BIT EMPTY_BIT
    ReadRegStr $2 HKLM "${KEY}" "${NAME}"
    IntOp $0 $1 & ${BIT}
    ${If} $0 <> 0
    ${AndIf} $2 == "${OURS}"
        IntOp $0 $1 & ${EMPTY_BIT}
        ${If} $0 <> 0
            WriteRegStr HKLM "${KEY}" "${NAME}" ""
        ${Else}
            DeleteRegValue HKLM "${KEY}" "${NAME}"
        ${EndIf}
    ${EndIf}
!macroend

; Takes back the MIME database's extension of a type and its key, as the bits of $1 say.
!macro RemoveMimeExtension MIME EXT
    !insertmacro TakeBackValue "${MIME_TYPES}\${MIME}" "Extension" "${EXT}" ${ADDED_MIME_EXTENSION} \
        ${FOUND_EMPTY_MIME_EXTENSION}
    IntOp $0 $1 & ${ADDED_MIME_KEY}
    ${If} $0 <> 0
        DeleteRegKey /ifnosubkeys /ifnovalues HKLM "${MIME_TYPES}\${MIME}"
    ${EndIf}
!macroend

; Takes back what was added for one extension, as its bits in the uninstall key say, and a value
; only while it still names ours: a default that another program has taken since stays.
!macro RemoveFileType EXT MIME
    ReadRegDWORD $1 HKLM "${UNINSTALL_KEY}" "Added ${EXT}"
    IntOp $1 $1 + 0  ; a missing value reads empty
    !insertmacro TakeBackValue "${CLASSES}\${EXT}" "" "${PROGID}" ${ADDED_DEFAULT} ${FOUND_EMPTY_DEFAULT}
    !insertmacro TakeBackValue "${CLASSES}\${EXT}" "Content Type" "${MIME}" ${ADDED_CONTENT_TYPE} \
        ${FOUND_EMPTY_CONTENT_TYPE}
    DeleteRegValue HKLM "${CLASSES}\${EXT}\OpenWithProgids" "${PROGID}"
    IntOp $0 $1 & ${ADDED_OPEN_WITH_KEY}
    ${If} $0 <> 0
        DeleteRegKey /ifnosubkeys /ifnovalues HKLM "${CLASSES}\${EXT}\OpenWithProgids"
    ${EndIf}
    IntOp $0 $1 & ${ADDED_EXT_KEY}
    ${If} $0 <> 0
        DeleteRegKey /ifnosubkeys /ifnovalues HKLM "${CLASSES}\${EXT}"
    ${EndIf}
    !insertmacro RemoveMimeExtension "${MIME}" "${EXT}"
    DeleteRegValue HKLM "${UNINSTALL_KEY}" "Added ${EXT}"
!macroend

; A list export's type: its files take the extension of the entries they hold, which open in the
; wizard already, so the type has the MIME database's extension only. What was added is kept under
; "Added <type>".
!macro RemoveListType MIME EXT
    ReadRegDWORD $1 HKLM "${UNINSTALL_KEY}" "Added ${MIME}"
    IntOp $1 $1 + 0
    !insertmacro RemoveMimeExtension "${MIME}" "${EXT}"
    DeleteRegValue HKLM "${UNINSTALL_KEY}" "Added ${MIME}"
!macroend

; In the uninstaller, and in the installer for an upgrade on which the file types are deselected.
!macro FileTypeRemoval UN
    Function ${UN}RemoveFileTypes
        !insertmacro RemoveFileType ".tvpi" "application/x-tv-program-info"
        !insertmacro RemoveFileType ".tvpid" "application/x-tv-program-digital-info"
        !insertmacro RemoveListType "application/x-multi-tv-program-info" ".tvpi"
        !insertmacro RemoveListType "application/x-multi-tv-program-digital-info" ".tvpid"
        DeleteRegKey HKLM "${CLASSES}\${PROGID}"
    FunctionEnd
!macroend
!insertmacro FileTypeRemoval ""
!insertmacro FileTypeRemoval "un."

; $R2 |= BIT when the key does not exist yet.
!macro AddedKeyBit KEY BIT
    ClearErrors
    EnumRegKey $0 HKLM "${KEY}" 0
    ${If} ${Errors}
        IntOp $R2 $R2 | ${BIT}
    ${EndIf}
!macroend

; Writes the value only when it is missing or empty, which names no program, and then sets BIT in
; $R2 (and EMPTY_BIT for one found empty); a value with a text belongs to whoever wrote it.
!macro SetWhenMissing KEY NAME VALUE BIT EMPTY_BIT
    ClearErrors
    ReadRegStr $0 HKLM "${KEY}" "${NAME}"
    ${If} $0 == ""
        ${IfNot} ${Errors}
            IntOp $R2 $R2 | ${EMPTY_BIT}
        ${EndIf}
        WriteRegStr HKLM "${KEY}" "${NAME}" "${VALUE}"
        IntOp $R2 $R2 | ${BIT}
    ${EndIf}
!macroend

; A browser names a download of a type by the MIME database's extension: set when the type has
; none, with the bits in $R2.
!macro AddMimeExtension MIME EXT
    !insertmacro AddedKeyBit "${MIME_TYPES}\${MIME}" ${ADDED_MIME_KEY}
    !insertmacro SetWhenMissing "${MIME_TYPES}\${MIME}" "Extension" "${EXT}" ${ADDED_MIME_EXTENSION} \
        ${FOUND_EMPTY_MIME_EXTENSION}
!macroend

; One extension for our ProgID: always among its "Open with" programs; its default program and
; Content Type only when it has none, so another program that owns it keeps it.
!macro AddFileType EXT MIME
    ReadRegDWORD $R2 HKLM "${UNINSTALL_KEY}" "Added ${EXT}"  ; an upgrade keeps what it had added
    IntOp $R2 $R2 + 0
    !insertmacro AddedKeyBit "${CLASSES}\${EXT}" ${ADDED_EXT_KEY}
    !insertmacro AddedKeyBit "${CLASSES}\${EXT}\OpenWithProgids" ${ADDED_OPEN_WITH_KEY}
    !insertmacro SetWhenMissing "${CLASSES}\${EXT}" "" "${PROGID}" ${ADDED_DEFAULT} ${FOUND_EMPTY_DEFAULT}
    !insertmacro SetWhenMissing "${CLASSES}\${EXT}" "Content Type" "${MIME}" ${ADDED_CONTENT_TYPE} \
        ${FOUND_EMPTY_CONTENT_TYPE}
    WriteRegNone HKLM "${CLASSES}\${EXT}\OpenWithProgids" "${PROGID}"
    !insertmacro AddMimeExtension "${MIME}" "${EXT}"
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "Added ${EXT}" $R2
!macroend

; A list export's type: the MIME database's extension only (RemoveListType).
!macro AddListType MIME EXT
    ReadRegDWORD $R2 HKLM "${UNINSTALL_KEY}" "Added ${MIME}"  ; an upgrade keeps what it had added
    IntOp $R2 $R2 + 0
    !insertmacro AddMimeExtension "${MIME}" "${EXT}"
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "Added ${MIME}" $R2
!macroend

Section "$(SectionFileTypes)" SectionFileTypes
    SetRegView 32
    WriteRegStr HKLM "${CLASSES}\${PROGID}" "" "$(TypeName)"
    WriteRegStr HKLM "${CLASSES}\${PROGID}" "FriendlyTypeName" "@$INSTDIR\zrvxipg.exe,-${IDS_ENTRY_FILE_TYPE}"
    WriteRegStr HKLM "${CLASSES}\${PROGID}\DefaultIcon" "" "$INSTDIR\zrvxipg.exe,0"
    WriteRegStr HKLM "${CLASSES}\${PROGID}\shell\open\command" "" '"$INSTDIR\zrvxipg.exe" "%1"'
    !insertmacro AddFileType ".tvpi" "application/x-tv-program-info"
    !insertmacro AddFileType ".tvpid" "application/x-tv-program-digital-info"
    !insertmacro AddListType "application/x-multi-tv-program-info" ".tvpi"
    !insertmacro AddListType "application/x-multi-tv-program-digital-info" ".tvpid"
SectionEnd

Section "-RecordFileTypeChoice"
    SetRegView 32
    ${If} ${SectionIsSelected} ${SectionFileTypes}
        WriteRegDWORD HKLM "${UNINSTALL_KEY}" "FileTypes" 1
    ${Else}
        Call RemoveFileTypes
        WriteRegDWORD HKLM "${UNINSTALL_KEY}" "FileTypes" 0
    ${EndIf}
    ${NotifyShell_AssocChanged}
SectionEnd

; Removes our Run value only while it still starts the wizard of this folder: a command that
; another program has put there since stays.
!macro LogonTidyRemoval UN
    Function ${UN}RemoveLogonTidy
        ReadRegStr $0 HKLM "${RUN_KEY}" "${RUN_VALUE}"
        ${If} $0 == '${TIDY_COMMAND}'
            DeleteRegValue HKLM "${RUN_KEY}" "${RUN_VALUE}"
        ${EndIf}
    FunctionEnd
!macroend
!insertmacro LogonTidyRemoval ""
!insertmacro LogonTidyRemoval "un."

Section "$(SectionLogonTidy)" SectionLogonTidy
    SetRegView 32
    WriteRegStr HKLM "${RUN_KEY}" "${RUN_VALUE}" '${TIDY_COMMAND}'
SectionEnd

Section "-RecordLogonTidyChoice"
    SetRegView 32
    ${If} ${SectionIsSelected} ${SectionLogonTidy}
        WriteRegDWORD HKLM "${UNINSTALL_KEY}" "LogonTidy" 1
    ${Else}
        Call RemoveLogonTidy
        WriteRegDWORD HKLM "${UNINSTALL_KEY}" "LogonTidy" 0
    ${EndIf}
SectionEnd

Function .onInit
    SetRegView 32
    StrCpy $Upgrade 0
    StrCpy $CreatedDir 0
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != ""
        StrCpy $INSTDIR $0
        StrCpy $Upgrade 1
        ReadRegDWORD $CreatedDir HKLM "${UNINSTALL_KEY}" "CreatedInstallFolder"
        ; An upgrade keeps the components as chosen before; one from a version without a choice
        ; gets its default.
        ClearErrors
        ReadRegDWORD $0 HKLM "${UNINSTALL_KEY}" "FileTypes"
        ${IfNot} ${Errors}
        ${AndIf} $0 = 0
            !insertmacro UnselectSection ${SectionFileTypes}
        ${EndIf}
        ClearErrors
        ReadRegDWORD $0 HKLM "${UNINSTALL_KEY}" "LogonTidy"
        ${IfNot} ${Errors}
        ${AndIf} $0 = 0
            !insertmacro UnselectSection ${SectionLogonTidy}
        ${EndIf}
    ${EndIf}

    ; The default value names the directory, with or without a trailing backslash.
    ReadRegStr $RecorderDir HKLM "${RECORDER_KEY}" ""
    StrCpy $0 $RecorderDir "" -1
    ${If} $0 == "\"
        StrCpy $RecorderDir $RecorderDir -1
    ${EndIf}
    ${If} $RecorderDir != ""
    ${AndIfNot} ${FileExists} "$RecorderDir\*.*"
        StrCpy $RecorderDir ""
    ${EndIf}

    ${If} $Upgrade = 1
        Return
    ${ElseIf} $RecorderDir != ""
        StrCpy $INSTDIR $RecorderDir
        StrCpy $Intro "$(IntroBeside)"
    ${Else}
        StrCpy $Intro "$(IntroOwnFolder)"
    ${EndIf}
FunctionEnd

Function SkipWhenUpgrading
    ${If} $Upgrade = 1
        Abort
    ${EndIf}
FunctionEnd

Function un.onInit
    SetRegView 32
FunctionEnd

; Removes what the installer added and nothing else: no folder that was there before, no file or
; key of the recorder's, no job.
Section Uninstall
    SetRegView 32
    ReadRegDWORD $CreatedDir HKLM "${UNINSTALL_KEY}" "CreatedInstallFolder"
    Delete "$INSTDIR\zrvxipg.exe"
    Delete "$INSTDIR\${README_NAME}"
    Delete "$INSTDIR\${README_JA_NAME}"
    Delete "$INSTDIR\${UNINSTALLER}"
    DeleteRegKey HKLM "${OPEN_WITH_KEY}"
    Call un.RemoveFileTypes
    ${NotifyShell_AssocChanged}
    Call un.RemoveLogonTidy
    ${If} $CreatedDir = 1
        SetOutPath "$TEMP"  ; a folder that is the current directory cannot be removed
        RMDir "$INSTDIR"    ; only when empty
    ${EndIf}
    ; Last, so that its absence tells that the uninstall has ended.
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
