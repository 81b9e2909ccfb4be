; The install benchmark's installer: a Unicode NSIS installer of many small
; files in GUI mode, built twice from this script:
;   -DPELWICK=0  its own gauge and status line, updated per file by NSIS;
;   -DPELWICK=1  Pelwick's bar and status text in their place, the page's
;                own controls hidden and NSIS's own detail printing off,
;                updated per file through pelwick.nsh's section macros.
; It writes the milliseconds its section took to install-time.txt beside
; itself.
;
;   makensis -DPELWICK=0|1 -DFILES=<folder> -DLIST=<file list .nsh>
;            -DPELWICK_DLL_FILE=<Pelwick.dll> -DOUTFILE=<exe> install-bench.nsi
Unicode true
Name "Pelwick install benchmark"
OutFile "${OUTFILE}"
InstallDir "$TEMP\pelwick-install-bench"
RequestExecutionLevel user
SetCompressor /SOLID lzma
AutoCloseWindow true

!include "MUI2.nsh"
!addincludedir "${__FILEDIR__}\..\..\include"
!include "pelwick.nsh"

!if ${PELWICK}
!define MUI_PAGE_CUSTOMFUNCTION_SHOW ShowPelwick
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE RemovePelwick
!endif
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

!if ${PELWICK}
; Over the page's own control, which is hidden: $R1 left, $R2 top, $R3
; width, $R4 height.
!macro OverPageControl ID
  FindWindow $0 "#32770" "" $HWNDPARENT
  GetDlgItem $0 $0 ${ID}
  System::Call "*(i, i, i, i) p .r1"
  System::Call "user32::GetWindowRect(p r0, p r1)"
  System::Call "*$1(i .R1, i .R2, i .R3, i .R4)"
  System::Free $1
  IntOp $R3 $R3 - $R1
  IntOp $R4 $R4 - $R2
  ShowWindow $0 ${SW_HIDE}
!macroend

Function ShowPelwick
  !insertmacro PelwickExtract "${PELWICK_DLL_FILE}"
  !insertmacro OverPageControl 1004
  !insertmacro ProgressBarInit $HWNDPARENT $R1 $R2 $R3 $R4 $R0
  !include "${LIST}.count"
  !insertmacro ProgressBarSetNumOfSteps ${FILE_COUNT} $R0
  !insertmacro ProgressBarShow 1 $R0
  !insertmacro ProgressBarStart $R0
  !insertmacro OverPageControl 1006
  !insertmacro StatusTextInit $HWNDPARENT $R1 $R2 $R3 $R4 $R0
  !insertmacro StatusTextSetBkgdColor 0xF0F0F0 $R0
  !insertmacro StatusTextSetStyle ${STS_VCENTER} $R0
  !insertmacro StatusTextShow 1 $R0
FunctionEnd

Function RemovePelwick
  !insertmacro ProgressBarUnInit $R0
  !insertmacro StatusTextUnInit $R0
FunctionEnd

Function .onGUIEnd
  Call RemovePelwick
FunctionEnd
!endif

; One file, with the display's per-file update.
!macro OneFile NAME
  !if ${PELWICK}
    !insertmacro StatusTextSendText "Extract: ${NAME}"
  !endif
  File "${FILES}\${NAME}"
  !if ${PELWICK}
    !insertmacro ProgressBarSendNextStep
  !endif
!macroend

Section
  SetOutPath "$INSTDIR"
  !if ${PELWICK}
    SetDetailsPrint none
  !endif
  System::Call "kernel32::GetTickCount() i .r8"
  !include "${LIST}"
  System::Call "kernel32::GetTickCount() i .r9"
  IntOp $9 $9 - $8
  FileOpen $0 "$EXEDIR\install-time.txt" w
  FileWrite $0 "$9"
  FileClose $0
  SetDetailsPrint both
  RMDir /r "$INSTDIR"
SectionEnd
