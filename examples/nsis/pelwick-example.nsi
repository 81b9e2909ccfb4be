; Pelwick Example: an NSIS installer that shows Pelwick's progress bar and
; status text over its install-files page, and a billboard behind its
; window that changes picture as the installation moves on.
;
;   makensis -DPELWICK_DLL_FILE=path\to\Pelwick.dll pelwick-example.nsi
;
; The elements are made in the install-files page's show function, on the
; wizard's own thread.  That thread keeps handling messages while the
; sections work on theirs, so the bar creeps all through a long section.
; The sections step the bar and change the text and the picture with
; pelwick.nsh's section macros, which send the elements' private messages
; for the wizard's thread to carry out.  While a section waits on a program
; of its own, for as long as that takes, the bar shows its marquee; should
; the installation fail (/FAIL makes it fail at its last section), the bar
; turns to its error state and the person is told.
;
; It speaks English, Russian, Greek and Hebrew, offered at start; the
; status texts are language strings, which reach Pelwick as UTF-16.  In
; Hebrew the wizard reads right to left, and so does Pelwick's status text.  (Saved as UTF-8
; with a byte-order mark.)
Unicode true

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"

; This script's folder, however makensis was started: it works in the
; script's folder unless told not to (-NOCD), and __FILEDIR__ is the folder
; as the command line named it, relative where that was.
!if /FileExists "${__FILEDIR__}\pelwick-example.nsi"
!define HERE "${__FILEDIR__}"
!else
!define HERE "."
!endif
!addincludedir "${HERE}\..\..\include"
!include "pelwick.nsh"

; The DLL of the release folder, or else of the build tree.
!ifndef PELWICK_DLL_FILE
!if /FileExists "${HERE}\..\..\bin\Pelwick.dll"
!define PELWICK_DLL_FILE "${HERE}\..\..\bin\Pelwick.dll"
!else
!define PELWICK_DLL_FILE "${HERE}\..\..\build\bin\Pelwick.dll"
!endif
!endif
!ifndef OUTFILE
!define OUTFILE "pelwick-nsis-example.exe"
!endif
; The pictures: PNG with soft transparent edges, and a JPEG, each billboard
; with the ones made for 150% and 200% beside it (welcome.scale-150.png and
; so on), which Pelwick takes at those DPIs.  Systems without the Windows
; Imaging Component (the 9x family, 2000) take BMP only: -DBMP_PICTURES=folder
; ships the same pictures as BMP from that folder.
!ifdef BMP_PICTURES
!define PICTURES "${BMP_PICTURES}"
!define PICTURE_TYPE bmp
!define FEATURES_TYPE bmp
!define BAR_TILE "bar-tile.bmp"
!else
!define PICTURES "${HERE}\..\pictures"
!define PICTURE_TYPE png
!define FEATURES_TYPE jpg
!define BAR_TILE "bar-tile.png"
!endif
!define WELCOME "welcome.${PICTURE_TYPE}"
!define FEATURES "features.${FEATURES_TYPE}"
!define FINISHING "finishing.${PICTURE_TYPE}"
!define SECTIONS 4

Name "Pelwick Example"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Pelwick Example"
RequestExecutionLevel user
ManifestDPIAware true
SetCompressor /SOLID lzma

!insertmacro MUI_PAGE_WELCOME
!define MUI_PAGE_CUSTOMFUNCTION_SHOW ShowPelwick
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE RemovePelwick
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Russian"
!insertmacro MUI_LANGUAGE "Greek"
!insertmacro MUI_LANGUAGE "Hebrew"
!insertmacro MUI_RESERVEFILE_LANGDLL

LangString Preparing ${LANG_ENGLISH} "Preparing the installation..."
LangString Preparing ${LANG_RUSSIAN} "Подготовка к установке..."
LangString Preparing ${LANG_GREEK} "Προετοιμασία της εγκατάστασης..."
LangString Preparing ${LANG_HEBREW} "מכין את ההתקנה..."
LangString CopyingProgram ${LANG_ENGLISH} "Copying the program files..."
LangString CopyingProgram ${LANG_RUSSIAN} "Копирование файлов программы..."
LangString CopyingProgram ${LANG_GREEK} "Αντιγραφή των αρχείων του προγράμματος..."
LangString CopyingProgram ${LANG_HEBREW} "מעתיק את קובצי התוכנה..."
LangString CopyingHelp ${LANG_ENGLISH} "Copying the help files..."
LangString CopyingHelp ${LANG_RUSSIAN} "Копирование файлов справки..."
LangString CopyingHelp ${LANG_GREEK} "Αντιγραφή των αρχείων βοήθειας..."
LangString CopyingHelp ${LANG_HEBREW} "מעתיק את קובצי העזרה..."
LangString PlacingSamples ${LANG_ENGLISH} "Putting the samples in place..."
LangString PlacingSamples ${LANG_RUSSIAN} "Размещение примеров..."
LangString PlacingSamples ${LANG_GREEK} "Τοποθέτηση των παραδειγμάτων..."
LangString PlacingSamples ${LANG_HEBREW} "מציב את הדוגמאות..."
LangString Registering ${LANG_ENGLISH} "Registering the components..."
LangString Registering ${LANG_RUSSIAN} "Регистрация компонентов..."
LangString Registering ${LANG_GREEK} "Καταχώριση των στοιχείων..."
LangString Registering ${LANG_HEBREW} "רושם את הרכיבים..."
LangString Failed ${LANG_ENGLISH} "The installation failed."
LangString Failed ${LANG_RUSSIAN} "Установка не удалась."
LangString Failed ${LANG_GREEK} "Η εγκατάσταση απέτυχε."
LangString Failed ${LANG_HEBREW} "ההתקנה נכשלה."
LangString FailedMessage ${LANG_ENGLISH} "The samples could not be put in place. Nothing else was changed; please run the installer again."
LangString FailedMessage ${LANG_RUSSIAN} "Не удалось разместить примеры. Больше ничего не изменено; запустите установку снова."
LangString FailedMessage ${LANG_GREEK} "Δεν ήταν δυνατή η τοποθέτηση των παραδειγμάτων. Τίποτε άλλο δεν άλλαξε· εκτελέστε ξανά την εγκατάσταση."
LangString FailedMessage ${LANG_HEBREW} "לא ניתן היה להציב את הדוגמאות. שום דבר אחר לא השתנה; הפעילו שוב את ההתקנה."
LangString Done ${LANG_ENGLISH} "Done."
LangString Done ${LANG_RUSSIAN} "Готово."
LangString Done ${LANG_GREEK} "Ολοκληρώθηκε."
LangString Done ${LANG_HEBREW} "ההתקנה הסתיימה."

Function .onInit
  !insertmacro MUI_LANGDLL_DISPLAY
FunctionEnd

; A control of the install-files page, in $0: hidden, since Pelwick's
; element stands on it.
!macro PageControl ID
  FindWindow $0 "#32770" "" $HWNDPARENT
  GetDlgItem $0 $0 ${ID}
  ShowWindow $0 ${SW_HIDE}
!macroend

Function ShowPelwick
  !insertmacro PelwickExtract "${PELWICK_DLL_FILE}"
  SetOutPath "$PLUGINSDIR"
  File "${PICTURES}\welcome*.${PICTURE_TYPE}"
  File "${PICTURES}\features*.${FEATURES_TYPE}"
  File "${PICTURES}\finishing*.${PICTURE_TYPE}"
  File "${PICTURES}\${BAR_TILE}"

  ; The billboard behind the wizard, with the bar and the text over the
  ; wizard; what shows through the pictures' soft edges is a dark blue.
  !insertmacro PelwickBillboardBehind $HWNDPARENT "$PLUGINSDIR\${WELCOME}" $R0
  !insertmacro BBDisplaySetBkgdColor 0x402010 $R0

  ; The bar on the page's own progress bar, wherever the wizard goes, one
  ; step per section, one point of creep every 100 ms; its tile, partly
  ; transparent, lays a sheen over the bar's colour.
  !insertmacro PageControl 1004
  !insertmacro ProgressBarInit $HWNDPARENT 0 0 0 0 $R0
  !insertmacro ProgressBarSetAnchor $0 $R0
  !insertmacro ProgressBarSetNumOfSteps ${SECTIONS} $R0
  !insertmacro ProgressBarSetInterval 100 $R0
  !insertmacro ProgressBarSetBarColor 0xB46E1E $R0
  !insertmacro ProgressBarSetBkgdColor 0xF0F0F0 $R0
  !insertmacro ProgressBarSetBarImage "$PLUGINSDIR\${BAR_TILE}" $R0
  !insertmacro ProgressBarShow 1 $R0
  !insertmacro ProgressBarStart $R0

  ; The status text on the page's own status line, in the height of the
  ; wizard's font, which grows with the system's DPI (the first field of
  ; its LOGFONT).
  !insertmacro PageControl 1006
  SendMessage $0 ${WM_GETFONT} 0 0 $1
  System::Call "*(&i92) p .r2"
  System::Call "gdi32::GetObjectW(p r1, i 92, p r2)"
  System::Call "*$2(i .r3)"
  System::Free $2
  !insertmacro StatusTextInit $HWNDPARENT 0 0 0 0 $R0
  !insertmacro StatusTextSetAnchor $0 $R0
  !insertmacro StatusTextSetFontHeight $3 $R0
  !insertmacro StatusTextSetBkgdColor 0xF0F0F0 $R0
  !insertmacro StatusTextSetStyle ${STS_BOLD}|${STS_VCENTER} $R0
  !insertmacro StatusTextShow 1 $R0
  !insertmacro StatusTextSetText "$(Preparing)" $R0
FunctionEnd

Function RemovePelwick
  !insertmacro ProgressBarUnInit $R0
  !insertmacro StatusTextUnInit $R0
  !insertmacro BBDisplayUnInit $R0
FunctionEnd

; Should the installer end on the page (an error, a cancel), the elements
; go with it.
Function .onGUIEnd
  Call RemovePelwick
FunctionEnd

Section "Program files"
  !insertmacro StatusTextSendText "$(CopyingProgram)"
  SetOutPath "$INSTDIR"
  File "/oname=Pelwick.dll" "${PELWICK_DLL_FILE}"
  ; Stands for a long copy, so that the bar has time to creep.
  Sleep 3000
  !insertmacro ProgressBarSendNextStep
SectionEnd

Section "Help files"
  !insertmacro StatusTextSendText "$(CopyingHelp)"
  !insertmacro BBDisplaySendFile "$PLUGINSDIR\${FEATURES}"
  SetOutPath "$INSTDIR\Help"
  File "${HERE}\..\..\README.md"
  Sleep 3000
  !insertmacro ProgressBarSendNextStep
SectionEnd

; Work of unknown length: a program run and waited for, however long it
; takes (the system's ping, three times, stands for a runtime's own
; installer).  The bar shows its marquee meanwhile.
Section "Components"
  !insertmacro StatusTextSendText "$(Registering)"
  !insertmacro ProgressBarSendMarquee 1 0
  nsExec::Exec '"$SYSDIR\ping.exe" -n 3 127.0.0.1'
  Pop $0
  !insertmacro ProgressBarSendMarquee 0 0
  !insertmacro ProgressBarSendNextStep
SectionEnd

Section "Samples"
  !insertmacro StatusTextSendText "$(PlacingSamples)"
  !insertmacro BBDisplaySendFile "$PLUGINSDIR\${FINISHING}"
  SetOutPath "$INSTDIR\Samples"
  File "${PICTURES}\${WELCOME}"
  Sleep 1500
  ; A failure the installer cannot mend: the bar says so, and so does the
  ; status text, and the person is told what to do.
  ${GetParameters} $0
  ${GetOptions} $0 "/FAIL" $1
  ${IfNot} ${Errors}
    !insertmacro ProgressBarSendState ${PBST_ERROR}
    !insertmacro StatusTextSendText "$(Failed)"
    MessageBox MB_ICONSTOP|MB_OK "$(FailedMessage)" /SD IDOK
    Abort "$(Failed)"
  ${EndIf}
  Sleep 1500
  !insertmacro ProgressBarSendNextStep
  !insertmacro StatusTextSendText "$(Done)"
SectionEnd
