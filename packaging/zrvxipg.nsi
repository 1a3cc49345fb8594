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

!define PRODUCT "ZRVXIPG Wizard"
; The recorder is a 32-bit program: its machine-wide key lives in the 32-bit registry view.
!define RECORDER_KEY "Software\Halvane\Zorvix II"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\ZRVXIPG"
!define OPEN_WITH_KEY "Software\Classes\Applications\zrvxipg.exe"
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

Var RecorderDir  ; the recorder's install directory, empty when it was not found
Var Upgrade      ; 1 when an earlier installation is upgraded where it is
Var CreatedDir   ; 1 when the installation folder is ours: made by this installer or an earlier one
Var Intro

Page directory SkipWhenUpgrading
DirText "$Intro"
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Function .onInit
    SetRegView 32
    StrCpy $Upgrade 0
    StrCpy $CreatedDir 0
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != ""
        StrCpy $INSTDIR $0
        StrCpy $Upgrade 1
        ReadRegDWORD $CreatedDir HKLM "${UNINSTALL_KEY}" "CreatedInstallFolder"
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

Section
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
    ${If} $CreatedDir = 1
        SetOutPath "$TEMP"  ; a folder that is the current directory cannot be removed
        RMDir "$INSTDIR"    ; only when empty
    ${EndIf}
    ; Last, so that its absence tells that the uninstall has ended.
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
