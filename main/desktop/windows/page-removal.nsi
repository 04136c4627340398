; The Windows installer of page removal: page-removal-<version>-setup.exe.
; Built by makensis (Debian's nsis) from WindowsPackages.cmake, which passes
;   VERSION   the program's version
;   STAGE     the folder with the files to install (those of the zip)
;   FILES     an include file of File lines for them, and UNFILES one of the
;             matching Delete and RMDir lines
;   OUTFILE   the installer to write
; It installs under Program Files, adds a Start-menu entry, lists its
; uninstaller among the installed programs and offers the program in "Open
; with" for PDF files. /S installs and uninstalls silently; /D=FOLDER (last
; on the command line) installs elsewhere.

; A 64-bit installer for the 64-bit program: it sees Program Files and the
; registry as the program does (and runs where only 64-bit programs run).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!define NAME "Page Removal"
; The window's program: the Start menu entry and "Open with" start it
; directly, without the command line's page-removal.exe in between.
!define PROGRAM "page-removal-window.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\page-removal"
!define APPLICATION_KEY "Software\Classes\Applications\${PROGRAM}"
!define PROGID "PageRemoval.pdf"
!define PROGID_KEY "Software\Classes\${PROGID}"

Name "${NAME} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${NAME}"
BrandingText "${NAME} ${VERSION}"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Install"
    SetShellVarContext all
    SetOutPath "$INSTDIR"
    !include "${FILES}"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    CreateShortcut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\${PROGRAM}" "" "$INSTDIR\${PROGRAM}" 0

    ; Listed among the installed programs, with its uninstaller.
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Page Removal developers"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PROGRAM}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1

    ; "Open with" for PDF files: the program as an application that opens
    ; them, and a file type of its own among those a .pdf may be opened as.
    ; The program takes the file as its input.
    WriteRegStr HKLM "${APPLICATION_KEY}" "FriendlyAppName" "${NAME}"
    WriteRegStr HKLM "${APPLICATION_KEY}\SupportedTypes" ".pdf" ""
    WriteRegStr HKLM "${APPLICATION_KEY}\shell\open\command" "" '"$INSTDIR\${PROGRAM}" "%1"'
    WriteRegStr HKLM "${PROGID_KEY}" "" "PDF document"
    WriteRegStr HKLM "${PROGID_KEY}\shell\open" "FriendlyAppName" "${NAME}"
    WriteRegStr HKLM "${PROGID_KEY}\shell\open\command" "" '"$INSTDIR\${PROGRAM}" "%1"'
    WriteRegNone HKLM "Software\Classes\.pdf\OpenWithProgids" "${PROGID}"
    ; Explorer reads the file types again.
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

Section "Uninstall"
    SetShellVarContext all
    Delete "$SMPROGRAMS\${NAME}.lnk"

    DeleteRegKey HKLM "${UNINSTALL_KEY}"
    DeleteRegKey HKLM "${APPLICATION_KEY}"
    DeleteRegKey HKLM "${PROGID_KEY}"
    DeleteRegValue HKLM "Software\Classes\.pdf\OpenWithProgids" "${PROGID}"
    ; The keys the installer made for .pdf, if nothing else is in them now.
    DeleteRegKey /ifempty HKLM "Software\Classes\.pdf\OpenWithProgids"
    DeleteRegKey /ifempty HKLM "Software\Classes\.pdf"
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

    ; The installed files one by one, never a whole folder: the folder may
    ; have been chosen to be one that holds other files too.
    !include "${UNFILES}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
SectionEnd
