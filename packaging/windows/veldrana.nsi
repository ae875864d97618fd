; The Windows installer: veldrana-<version>-setup.exe, built by makensis from the Windows build
; (packaging/windows/CMakeLists.txt passes the defines below).
;   VERSION       the release, 1.0.0          VERSION4   the full version, 1.0.0.0
;   STAGE         folder holding the programs  OUTFILE    the installer to write
;   ICON          the program's icon
; It installs the programs into Program Files\Veldrana for all users, puts a "Veldrana"
; shortcut into the Start menu, and registers the uninstaller with Apps & features. /S installs
; (and, given to the uninstaller, removes) silently. A running Veldrana is closed first (after
; asking, unless silent): a running program's file can be neither replaced nor removed, and an
; uninstaller that leaves files behind keeps its entry so that it can be run again.
Target amd64-unicode
Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!include MUI2.nsh
!include FileFunc.nsh
!include WinMessages.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Veldrana"
; The window class of veldrana.exe's main window (win32/Unit1.cpp).
!define WINDOW_CLASS "VeldranaForm"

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

LangString AskClose ${LANG_PORTUGUESEBR} "O Veldrana está aberto. Clique em OK para fechá-lo e continuar, ou em Cancelar para parar."
LangString AskClose ${LANG_ENGLISH} "Veldrana is running. Click OK to close it and continue, or Cancel to stop."
LangString InUse ${LANG_PORTUGUESEBR} "$R1 está em uso por um programa em execução. Feche-o e clique em Repetir."
LangString InUse ${LANG_ENGLISH} "$R1 is in use by a running program. Close it and click Retry."
LangString FilesLeft ${LANG_PORTUGUESEBR} "Alguns arquivos de $INSTDIR não puderam ser removidos: o Veldrana continua instalado."
LangString FilesLeft ${LANG_ENGLISH} "Some files in $INSTDIR could not be removed: Veldrana is still installed."

; $R1 becomes FILE if a running program holds it open (a file mapped to run cannot be opened
; for writing); it is left alone otherwise.
!macro FILE_IN_USE FILE NAME
    IfFileExists "${FILE}" 0 free_${NAME}
    ClearErrors
    FileOpen $R0 "${FILE}" a
    IfErrors 0 close_${NAME}
    StrCpy $R1 "${FILE}"
    Goto free_${NAME}
    close_${NAME}:
    FileClose $R0
    free_${NAME}:
!macroend

; Closes veldrana.exe's windows, after asking unless silent, then waits until no installed
; program is running any more (veldrana-sim.exe has no window to close): Retry looks again,
; Cancel (and a silent run) aborts before anything has been changed.
!macro CLOSE_RUNNING UN
Function ${UN}CloseRunning
    StrCpy $R2 0
    find_window:
        FindWindow $R0 "${WINDOW_CLASS}"
        StrCmp $R0 0 check_files
        IntCmp $R2 0 0 close_window close_window
        MessageBox MB_OKCANCEL|MB_ICONEXCLAMATION "$(AskClose)" /SD IDOK IDOK close_window
        Abort
    close_window:
        SendMessage $R0 ${WM_CLOSE} 0 0 /TIMEOUT=5000
        IntOp $R2 $R2 + 1
        ; A window that will not close is left to the files' check below.
        IntCmp $R2 50 check_files
        Sleep 100
        Goto find_window
    check_files:
        ; The program's process outlives its window for a moment.
        StrCpy $R3 0
    retry:
        StrCpy $R1 ""
        !insertmacro FILE_IN_USE "$INSTDIR\veldrana.exe" veldrana
        !insertmacro FILE_IN_USE "$INSTDIR\veldrana-sim.exe" veldrana_sim
        StrCmp $R1 "" done
        IntOp $R3 $R3 + 1
        IntCmp $R3 20 ask
        Sleep 250
        Goto retry
    ask:
        StrCpy $R3 0
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(InUse)" /SD IDCANCEL IDRETRY retry
        SetErrorLevel 2
        Abort
    done:
FunctionEnd
!macroend
!insertmacro CLOSE_RUNNING ""
!insertmacro CLOSE_RUNNING "un."

Function .onInit
    SetShellVarContext all
    SetRegView 64
FunctionEnd

Function un.onInit
    SetShellVarContext all
    SetRegView 64
FunctionEnd

Section "Veldrana"
    Call CloseRunning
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
    Call un.CloseRunning
    Delete "$INSTDIR\veldrana.exe"
    Delete "$INSTDIR\veldrana-sim.exe"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\THIRD-PARTY-NOTICES.txt"
    ; The shortcut and the entry go only with the programs: while a file stays, the entry
    ; stays to remove it later.
    IfFileExists "$INSTDIR\veldrana.exe" files_left
    IfFileExists "$INSTDIR\veldrana-sim.exe" files_left
    Delete "$INSTDIR\uninstall.exe"
    ; Only if empty: files the user put there stay.
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\Veldrana.lnk"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
    Return
    files_left:
        SetErrorLevel 2
        Abort "$(FilesLeft)"
SectionEnd
