; The Windows installer: veldrana-<version>-setup.exe, built by makensis from the Windows build
; (packaging/windows/CMakeLists.txt passes the defines below).
;   VERSION       the release, 1.0.0          VERSION4   the full version, 1.0.0.0
;   STAGE         folder holding the programs  OUTFILE    the installer to write
;   ICON          the program's icon
; It installs the programs into Program Files\Veldrana for all users, puts a "Veldrana"
; shortcut into the Start menu, and registers the uninstaller with Apps & features. Or, chosen
; on its pages, for the current user only, without administrator rights: into
; AppData\Local\Programs\Veldrana, with the user's own shortcut and entry. /S installs for all
; users (/S /CurrentUser for the current user), and /S given to the uninstaller removes
; silently. A running Veldrana is closed first (after asking, unless silent): a running
; program's file can be neither replaced nor removed, and an uninstaller that leaves files
; behind keeps its entry so that it can be run again. Installing over an installation runs its
; own uninstaller first, so that nothing of it stays.
Target amd64-unicode
Unicode true
SetCompressor /SOLID lzma
ManifestDPIAware true

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Veldrana"
; The window class of veldrana.exe's main window (win32/Unit1.cpp).
!define WINDOW_CLASS "VeldranaForm"

; An administrator chooses all users or the current user; anybody else installs for the
; current user. The folder follows the choice, or an installation already there.
!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_INSTDIR "Veldrana"
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_NOUNINSTALL
!include MultiUser.nsh
!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh
!include WinMessages.nsh

Name "Veldrana"
OutFile "${OUTFILE}"
; Where the Nullsoft line would stand.
BrandingText "Veldrana ${VERSION}"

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

; Cancel asks first.
!define MUI_ABORTWARNING
!define MUI_UNABORTWARNING
; Modern UI gives each page the caption " ", which would end the window's title in a space:
; each page sets the title itself.
!define MUI_PAGE_CUSTOMFUNCTION_SHOW ShowTitle
!insertmacro MUI_PAGE_WELCOME
!define MULTIUSER_PAGE_CUSTOMFUNCTION_SHOW ShowTitle
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!define MUI_PAGE_CUSTOMFUNCTION_SHOW ShowTitle
!insertmacro MUI_PAGE_DIRECTORY
!define MUI_PAGE_CUSTOMFUNCTION_SHOW ShowTitle
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\veldrana.exe"
!define MUI_FINISHPAGE_RUN_TEXT "$(RunProgram)"
!define MUI_PAGE_CUSTOMFUNCTION_SHOW ShowTitle
!insertmacro MUI_PAGE_FINISH
!define MUI_PAGE_CUSTOMFUNCTION_SHOW un.ShowTitle
!insertmacro MUI_UNPAGE_CONFIRM
!define MUI_PAGE_CUSTOMFUNCTION_SHOW un.ShowTitle
!insertmacro MUI_UNPAGE_INSTFILES
; Portuguese (the program's own) and Spanish for users who speak them (.onInit), English for
; every other language.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "PortugueseBR"
!insertmacro MUI_LANGUAGE "Spanish"

LangString RunProgram ${LANG_PORTUGUESEBR} "Executar o Veldrana"
LangString RunProgram ${LANG_ENGLISH} "Run Veldrana"
LangString RunProgram ${LANG_SPANISH} "Ejecutar Veldrana"
LangString AskClose ${LANG_PORTUGUESEBR} "O Veldrana está aberto. Clique em OK para fechá-lo e continuar, ou em Cancelar para parar."
LangString AskClose ${LANG_ENGLISH} "Veldrana is running. Click OK to close it and continue, or Cancel to stop."
LangString AskClose ${LANG_SPANISH} "Veldrana está abierto. Haga clic en Aceptar para cerrarlo y continuar, o en Cancelar para detenerse."
LangString InUse ${LANG_PORTUGUESEBR} "$R1 está em uso por um programa em execução. Feche-o e clique em Repetir."
LangString InUse ${LANG_ENGLISH} "$R1 is in use by a running program. Close it and click Retry."
LangString InUse ${LANG_SPANISH} "$R1 está en uso por un programa en ejecución. Ciérrelo y haga clic en Reintentar."
LangString FilesLeft ${LANG_PORTUGUESEBR} "Alguns arquivos de $INSTDIR não puderam ser removidos: o Veldrana continua instalado."
LangString FilesLeft ${LANG_ENGLISH} "Some files in $INSTDIR could not be removed: Veldrana is still installed."
LangString FilesLeft ${LANG_SPANISH} "Algunos archivos de $INSTDIR no se pudieron eliminar: Veldrana sigue instalado."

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

; Portuguese for any Portuguese of the user's interface, Brazil's or another; Spanish for any
; Spanish.
!macro CHOOSE_LANGUAGE
    System::Call 'kernel32::GetUserDefaultUILanguage() i .r0'
    IntOp $0 $0 & 0x3FF
    ${If} $0 = 0x16
        StrCpy $LANGUAGE ${LANG_PORTUGUESEBR}
    ${ElseIf} $0 = 0x0A
        StrCpy $LANGUAGE ${LANG_SPANISH}
    ${Else}
        StrCpy $LANGUAGE ${LANG_ENGLISH}
    ${EndIf}
!macroend

Function .onInit
    SetRegView 64
    !insertmacro CHOOSE_LANGUAGE
    !insertmacro MULTIUSER_INIT
FunctionEnd

Function ShowTitle
    SendMessage $HWNDPARENT ${WM_SETTEXT} 0 "STR:$(^SetupCaption)"
FunctionEnd

; The uninstaller removes the installation it stands in: for all users if that is the one the
; machine's entry names, else the user's own.
Function un.onInit
    SetRegView 64
    !insertmacro CHOOSE_LANGUAGE
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 == $INSTDIR
        SetShellVarContext all
    ${Else}
        SetShellVarContext current
    ${EndIf}
FunctionEnd

Function un.ShowTitle
    SendMessage $HWNDPARENT ${WM_SETTEXT} 0 "STR:$(^UninstallCaption)"
FunctionEnd

Section "Veldrana"
    Call CloseRunning
    ; An installation already there, of this version or another: its own uninstaller, in
    ; place, removes what it put there. It fails, and the files stay, only if they are in use.
    ReadRegStr $R4 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $R4 != ""
    ${AndIf} ${FileExists} "$R4\uninstall.exe"
        InitPluginsDir
        CopyFiles /SILENT "$R4\uninstall.exe" "$PLUGINSDIR\old-uninstall.exe"
        ExecWait '"$PLUGINSDIR\old-uninstall.exe" /S _?=$R4'
        RMDir "$R4"
    ${EndIf}
    SetOutPath "$INSTDIR"
    File "${STAGE}\veldrana.exe"
    File "${STAGE}\veldrana-sim.exe"
    File "${STAGE}\LICENSE.txt"
    File "${STAGE}\THIRD-PARTY-NOTICES.txt"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    CreateShortcut "$SMPROGRAMS\Veldrana.lnk" "$INSTDIR\veldrana.exe"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\veldrana.exe,0"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "Veldrana"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION4}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "Veldrana"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
    ; Apps & features shows the size from this, in KiB.
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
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
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
    Return
    files_left:
        SetErrorLevel 2
        Abort "$(FilesLeft)"
SectionEnd
