; The wizard's installer: zrvxipg.exe beside the Zorvix II recorder, or in a folder of its own when no
; recorder is installed. packaging/CMakeLists.txt passes the defines checked below.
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

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
InstallDir "$PROGRAMFILES\ZRVXIPG"
ShowInstDetails show
ShowUninstDetails show

!pragma warning disable 9100  ; no LegalCopyright: the version block names the product and version only
VIProductVersion "${VERSION_FOUR}"
VIFileVersion "${VERSION_FOUR}"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} ${VERSION} Setup"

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
        StrCpy $Intro "Zorvix II is installed in the folder below: the wizard will be installed beside it."
    ${Else}
        StrCpy $Intro "Zorvix II was not found on this computer: the wizard will be installed in a folder of its own."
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
        DetailPrint "Upgrading the installation in $INSTDIR"
    ${ElseIf} $RecorderDir == ""
        DetailPrint "Zorvix II was not found: installing in $INSTDIR"
    ${ElseIf} $INSTDIR == $RecorderDir
        DetailPrint "Zorvix II found: installing beside it in $INSTDIR"
    ${Else}
        DetailPrint "Installing in $INSTDIR"
    ${EndIf}
    ${IfNot} ${FileExists} "$INSTDIR\*.*"
        StrCpy $CreatedDir 1
    ${EndIf}

    SetOutPath "$INSTDIR"
    File "/oname=zrvxipg.exe" "${WIZARD_EXE}"
    File "/oname=${README_NAME}" "${README}"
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
    Delete "$INSTDIR\${UNINSTALLER}"
    DeleteRegKey HKLM "${OPEN_WITH_KEY}"
    ${If} $CreatedDir = 1
        SetOutPath "$TEMP"  ; a folder that is the current directory cannot be removed
        RMDir "$INSTDIR"    ; only when empty
    ${EndIf}
    ; Last, so that its absence tells that the uninstall has ended.
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
