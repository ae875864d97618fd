; The Windows installer: veldrana-<version>-setup.exe, built by makensis from the Windows build
; (packaging/windows/CMakeLists.txt passes the defines below).
;   VERSION       the release, 1.0.0          VERSION4   the full version, 1.0.0.0
;   STAGE         folder holding the programs  OUTFILE    the installer to write
;   ICON          the program's icon
; It installs the programs into Program Files\Veldrana for all users, puts a "Veldrana"
; shortcut into the Start menu, and registers the uninstaller with Apps & features. /S installs
; (and, given to the uninstaller, removes) silently.
Target amd64-unicode
Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!include MUI2.nsh
!include FileFunc.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Veldrana"

Name "Veldrana"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Veldrana"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"

VIProductVersion "${VERSION4}"
VIFileVersion "${VERSION4}"
VIAddVersionKey /LANG=1033 "ProductName" "Veldrana"
VIAddVersionKey /LANG=1033 "CompanyName" "Veldrana"
VIAddVersionKey /LANG=1033 "FileDescription" "Veldrana ${VERSION} setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION4}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION4}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "${COPYRIGHT}"

; The program's icon for the installer, the uninstaller and the pages' corner.
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; The program speaks Portuguese; the installer speaks the user's language where it can.
!insertmacro MUI_LANGUAGE "PortugueseBR"
!insertmacro MUI_LANGUAGE "English"

Function .onInit
    SetShellVarContext all
    SetRegView 64
FunctionEnd

Function un.onInit
    SetShellVarContext all
    SetRegView 64
FunctionEnd

Section "Veldrana"
    SetOutPath "$INSTDIR"
    File "${STAGE}\veldrana.exe"
    File "${STAGE}\veldrana-sim.exe"
    File "${STAGE}\LICENSE.txt"
    File "${STAGE}\THIRD-PARTY-NOTICES.txt"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    CreateShortcut "$SMPROGRAMS\Veldrana.lnk" "$INSTDIR\veldrana.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\veldrana.exe,0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Veldrana"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION4}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Veldrana"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    ; Apps & features shows the size from this, in KiB.
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
    Delete "$SMPROGRAMS\Veldrana.lnk"
    Delete "$INSTDIR\veldrana.exe"
    Delete "$INSTDIR\veldrana-sim.exe"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\THIRD-PARTY-NOTICES.txt"
    Delete "$INSTDIR\uninstall.exe"
    ; Only if empty: files the user put there stay.
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
