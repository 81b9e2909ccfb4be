; A mock installation driving all three Pelwick elements from NSIS.  Every
; call's result goes to pelwick-results.txt beside the installer, one line
; each, so a run can be checked.
;
;   makensis -DPELWICK_DIR=<folder with Pelwick.dll> pelwick-example.nsi
Unicode false
Name "Pelwick NSIS example"
!ifndef OUTFILE
!define OUTFILE "pelwick-example.exe"
!endif
OutFile "${OUTFILE}"
RequestExecutionLevel user
SetCompressor /SOLID lzma

!addincludedir "${__FILEDIR__}\..\..\include"
!include "pelwick.nsh"
!include "LogicLib.nsh"

Var log
Var owner
Var result

!macro Log WHAT
  FileWrite $log "${WHAT} $result$\r$\n"
!macroend

Section "Mock installation"
  !insertmacro PelwickExtract "${PELWICK_DIR}\Pelwick.dll"
  File "/oname=$PLUGINSDIR\welcome.bmp" "${__FILEDIR__}\welcome.bmp"
  File "/oname=$PLUGINSDIR\features.bmp" "${__FILEDIR__}\features.bmp"
  FileOpen $log "$EXEDIR\pelwick-results.txt" w

  ; A silent installer has no window of its own: the desktop owns the elements.
  StrCpy $owner $HWNDPARENT
  ${If} $owner == 0
    System::Call 'user32::GetDesktopWindow() p .s'
    Pop $owner
  ${EndIf}

  !insertmacro BBDisplayInit $owner 0 0 10 10 $result
  !insertmacro Log "BBDisplayInit"
  !insertmacro BBDisplaySetFile "$PLUGINSDIR\welcome.bmp" $result
  !insertmacro Log "BBDisplaySetFile"
  !insertmacro BBDisplayShow 1 $result
  !insertmacro Log "BBDisplayShow"
  !insertmacro GetBitmapInfo "$PLUGINSDIR\welcome.bmp" $0 $1 $2 $result
  !insertmacro Log "GetBitmapInfo"
  StrCpy $result "$0x$1"
  !insertmacro Log "GetBitmapInfo-size"
  StrCpy $0 -1
  !insertmacro GetBitmapInfo "$PLUGINSDIR\missing.bmp" $0 $1 $2 $result
  !insertmacro Log "GetBitmapInfo-missing"
  StrCpy $result $0
  !insertmacro Log "GetBitmapInfo-missing-width"

  !insertmacro ProgressBarInit $owner 312 560 400 24 $result
  !insertmacro Log "ProgressBarInit"
  !insertmacro ProgressBarSetNumOfSteps 4 $result
  !insertmacro Log "ProgressBarSetNumOfSteps"
  !insertmacro ProgressBarSetRange 0 100 $result
  !insertmacro Log "ProgressBarSetRange"
  !insertmacro ProgressBarSetInterval 20 $result
  !insertmacro Log "ProgressBarSetInterval"
  !insertmacro ProgressBarSetBarColor 0xC86E28 $result
  !insertmacro Log "ProgressBarSetBarColor"
  !insertmacro ProgressBarSetBkgdColor 0xEBEBEB $result
  !insertmacro Log "ProgressBarSetBkgdColor"
  !insertmacro ProgressBarShowPercentText 0x101 $result
  !insertmacro Log "ProgressBarShowPercentText"
  !insertmacro ProgressBarShow 1 $result
  !insertmacro Log "ProgressBarShow"
  !insertmacro ProgressBarStart $result
  !insertmacro Log "ProgressBarStart"

  !insertmacro StatusTextInit $owner 312 590 400 20 $result
  !insertmacro Log "StatusTextInit"
  !insertmacro StatusTextSetStyle ${STS_SUNKEN}|${STS_VCENTER} $result
  !insertmacro Log "StatusTextSetStyle"
  !insertmacro StatusTextSetFontHeight -14 $result
  !insertmacro Log "StatusTextSetFontHeight"
  !insertmacro StatusTextFontColor 0x202020 $result
  !insertmacro Log "StatusTextFontColor"
  !insertmacro StatusTextSetBkgdColor 0xF0FFFF $result
  !insertmacro Log "StatusTextSetBkgdColor"
  !insertmacro StatusTextShow 1 $result
  !insertmacro Log "StatusTextShow"

  ${ForEach} $3 1 3 + 1
    !insertmacro StatusTextSetText 'Copying "file $3" ...' $result
    !insertmacro Log "StatusTextSetText"
    !insertmacro DelayEx 100
    !insertmacro ProgressBarNextStep $result
    !insertmacro Log "ProgressBarNextStep"
  ${Next}

  !insertmacro BBDisplaySetFile "$PLUGINSDIR\features.bmp" $result
  !insertmacro Log "BBDisplaySetFile"
  !insertmacro BBDisplaySetBkgdColor 0 $result
  !insertmacro Log "BBDisplaySetBkgdColor"
  !insertmacro BBDisplayRepaint $result
  !insertmacro Log "BBDisplayRepaint"
  !insertmacro ProgressBarSetBarImage "" $result
  !insertmacro Log "ProgressBarSetBarImage"
  !insertmacro ProgressBarSetBkgdImage "" $result
  !insertmacro Log "ProgressBarSetBkgdImage"

  ; Another part of the installer can step the bar through its title.
  FindWindow $0 "STATIC" "${PELWICK_PROGRESSBAR_TITLE}"
  SendMessage $0 ${WM_PROGRESSBAR_NEXTSTEP} 0 0
  !insertmacro ProgressBarNextStep $result
  !insertmacro Log "ProgressBarNextStep"
  !insertmacro ProgressBarSetPosition 100 $result
  !insertmacro Log "ProgressBarSetPosition"
  !insertmacro ProgressBarRepaint $result
  !insertmacro Log "ProgressBarRepaint"
  !insertmacro ProgressBarMove 312 550
  !insertmacro ProgressBarResize 400 30
  !insertmacro StatusTextMove 312 590
  !insertmacro StatusTextResize 400 24
  !insertmacro StatusTextRepaint $result
  !insertmacro Log "StatusTextRepaint"

  !insertmacro BBDisplayGetCtrlHandle $0
  FindWindow $1 "STATIC" "${PELWICK_BILLBOARD_TITLE}"
  ${If} $0 == $1
    StrCpy $result "found"
  ${Else}
    StrCpy $result "differs"
  ${EndIf}
  !insertmacro Log "BBDisplayGetCtrlHandle"

  !insertmacro ProgressBarUnInit $result
  !insertmacro Log "ProgressBarUnInit"
  !insertmacro StatusTextUnInit $result
  !insertmacro Log "StatusTextUnInit"
  !insertmacro BBDisplayUnInit $result
  !insertmacro Log "BBDisplayUnInit"
  !insertmacro ProgressBarStart $result
  !insertmacro Log "ProgressBarStart"
  FileClose $log
SectionEnd
