; The setup program of Brivanto for Windows, made with NSIS (makensis), in
; Italian. It installs brivanto.exe, brivanto-calc.exe and the catalogue for
; the user alone (his own program folder, no administrator's rights needed) or
; for every user (the program folder), puts Brivanto in the Start menu, started
; in the folder of its catalogue, and registers its uninstaller in "App e
; funzionalità". "/S" installs silently, for the user alone unless
; "/AllUsers" is given too.
;
; makensis -DVERSION=1.0.0.0 -DVERSION_TEXT=1.00 -DPUBLISHER=... -DURL=...
;          -DPROGRAM=<brivanto.exe> -DCALC=<brivanto-calc.exe> -DCATALOGUE=<Materiali.txt>
;          [-DSAMPLE=<materiali.csv>] -DICON=<.ico> -DOUTFILE=<brivanto-setup.exe> brivanto.nsi

; A 64-bit setup for 64-bit programs: it writes where they belong (the 64-bit
; program folder and registry) with nothing redirected, and runs where they do.
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma

!define PRODUCT "Brivanto"
!define UNINSTALLER "Disinstalla.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION_TEXT}"

; The user chooses for whom; the program folder of all users needs the
; administrator, the user's own does not.
!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_INSTALLMODE_DEFAULT_CURRENTUSER
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_MUI
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "${PRODUCT}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!include MultiUser.nsh
!include MUI2.nsh
!include FileFunc.nsh

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\brivanto.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Avvia ${PRODUCT}"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Italian"

VIProductVersion "${VERSION}"
VIFileVersion "${VERSION}"
VIAddVersionKey /LANG=${LANG_ITALIAN} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_ITALIAN} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_ITALIAN} "FileDescription" "Installazione di ${PRODUCT} ${VERSION_TEXT}"
VIAddVersionKey /LANG=${LANG_ITALIAN} "FileVersion" "${VERSION_TEXT}"
VIAddVersionKey /LANG=${LANG_ITALIAN} "ProductVersion" "${VERSION_TEXT}"
VIAddVersionKey /LANG=${LANG_ITALIAN} "LegalCopyright" "${PUBLISHER}"

Function .onInit
    !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
    !insertmacro MULTIUSER_UNINIT
FunctionEnd

Section "${PRODUCT}"
    SetOutPath "$INSTDIR"
    File "/oname=brivanto.exe" "${PROGRAM}"
    File "/oname=brivanto-calc.exe" "${CALC}"
    File "/oname=Materiali.txt" "${CATALOGUE}"
!ifdef SAMPLE
    File "/oname=materiali.csv" "${SAMPLE}"
!endif
    WriteUninstaller "$INSTDIR\${UNINSTALLER}"

    ; Started in its own folder, where it finds Materiali.txt ($OUTDIR is
    ; the shortcut's working folder).
    CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\brivanto.exe" "" "$INSTDIR\brivanto.exe" 0 \
        SW_SHOWNORMAL "" "Perdite di calore attraverso una parete"

    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION_TEXT}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "URLInfoAbout" "${URL}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\brivanto.exe,0"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}" /$MultiUser.InstallMode'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /$MultiUser.InstallMode /S'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Only what the setup wrote goes: a file the user put in the folder keeps it.
Section "Uninstall"
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    Delete "$INSTDIR\brivanto.exe"
    Delete "$INSTDIR\brivanto-calc.exe"
    Delete "$INSTDIR\Materiali.txt"
    Delete "$INSTDIR\materiali.csv"
    Delete "$INSTDIR\${UNINSTALLER}"
    RMDir "$INSTDIR"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
