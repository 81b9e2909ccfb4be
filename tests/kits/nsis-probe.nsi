; The NSIS kit, call by call: every macro of pelwick.nsh is called and its
; result written to pelwick-results.txt beside the installer, one line each,
; for a silent run to be compared with nsis-expected-results.txt.  Built
; once as a Unicode and once as an ANSI installer:
;
;   makensis -DUNICODE=true|false -DPELWICK_DLL_FILE=<Pelwick.dll> -DOUTFILE=<exe> nsis-probe.nsi
;
; Saved as UTF-8 with a byte-order mark, for the Cyrillic, Greek and
; Japanese folder name.
Unicode ${UNICODE}
Name "Pelwick NSIS probe"
OutFile "${OUTFILE}"
RequestExecutionLevel user
SetCompressor /SOLID lzma

!addincludedir "${__FILEDIR__}\..\..\include"
!include "pelwick.nsh"
!include "LogicLib.nsh"

Var log
Var owner
Var result
Var wizard

; As windows.h has them.
!define GW_HWNDNEXT 2
!define GW_OWNER 4
!define WS_POPUP_VISIBLE 0x90000000 ; WS_POPUP | WS_VISIBLE

!macro Log WHAT
  FileWrite $log "${WHAT} $result$\r$\n"
!macroend

Section "Mock installation"
  !insertmacro PelwickExtract "${PELWICK_DLL_FILE}"
  File "/oname=$PLUGINSDIR\welcome.bmp" "${__FILEDIR__}\small-welcome.bmp"
  File "/oname=$PLUGINSDIR\features.bmp" "${__FILEDIR__}\small-features.bmp"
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

  ; Strings cross as ANSI bytes, whatever their quotes and signs.  First
  ; through the kit's own way of passing them, to the platform's copy and
  ; back: a text with every kind of quote, a dollar sign and more than
  ; three hundred characters comes back as it went.
  StrCpy $5 "He said $\"copy$\", it's $\`odd$\` and $$5"
  ${ForEach} $6 1 6 + 1
    StrCpy $5 "$5; and a clause that makes the text longer, number $6"
  ${Next}
  Push `$5`
  System::Call 'kernel32::lstrcpynA(m .r7, m s, i 1024)'
  StrLen $8 $7
  ${If} $8 > 300
  ${AndIf} $7 S== $5
    StrCpy $result "intact"
  ${Else}
    StrCpy $result "changed: $7"
  ${EndIf}
  !insertmacro Log "long-odd-text"
  ; Then to Pelwick: a path with a quote, backticks, a dollar sign, spaces
  ; and an accent names the file only when every byte arrived.
  StrCpy $5 "$PLUGINSDIR\it's $\`odd$\` for $$5, café"
  CreateDirectory $5
  File "/oname=$5\welcome.bmp" "${__FILEDIR__}\small-welcome.bmp"
  !insertmacro GetBitmapInfo "$5\welcome.bmp" $0 $1 $2 $result
  !insertmacro Log "GetBitmapInfo-odd-path"
  !insertmacro ProgressBarSetBarImage "$5\welcome.bmp" $result
  !insertmacro Log "ProgressBarSetBarImage-odd-path"
  !insertmacro StatusTextSetText "He said $\"copy$\", it's $\`odd$\` and $$5" $result
  !insertmacro Log "StatusTextSetText-quotes"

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
  !insertmacro ProgressBarShowOnTaskbar 0 $result
  !insertmacro Log "ProgressBarShowOnTaskbar-off"
  !insertmacro ProgressBarShowOnTaskbar 1 $result
  !insertmacro Log "ProgressBarShowOnTaskbar-on"
  !insertmacro ProgressBarStart $result
  !insertmacro Log "ProgressBarStart"

  ; Every path macro in a folder named in Cyrillic, Japanese and Greek (a
  ; plain one in an ANSI installer, whose strings cannot name it).  The bar
  ; and background pictures are read off the shown bar: magenta at the
  ; bar's first pixels and at the background's end.
  !if "${UNICODE}" == "true"
    StrCpy $5 "$PLUGINSDIR\Картинки 画像 Εικόνα"
  !else
    StrCpy $5 "$PLUGINSDIR\Pictures"
  !endif
  CreateDirectory $5
  File "/oname=$5\welcome.bmp" "${__FILEDIR__}\small-welcome.bmp"
  File "/oname=$5\features.bmp" "${__FILEDIR__}\small-features.bmp"
  File "/oname=$5\magenta.bmp" "${__FILEDIR__}\magenta.bmp"
  !insertmacro GetBitmapInfo "$5\welcome.bmp" $0 $1 $2 $result
  !insertmacro Log "GetBitmapInfo-named-folder"
  StrCpy $result "$0x$1"
  !insertmacro Log "GetBitmapInfo-named-folder-size"
  !insertmacro BBDisplaySetFile "$5\welcome.bmp" $result
  !insertmacro Log "BBDisplaySetFile-named-folder"
  !insertmacro BBDisplaySendFile "$5\features.bmp"
  !insertmacro BBDisplayRepaint $result
  !insertmacro Log "BBDisplaySendFile-named-folder"
  !insertmacro ProgressBarSetBarImage "$5\magenta.bmp" $result
  !insertmacro ProgressBarSetBkgdImage "$5\magenta.bmp" $result
  FindWindow $0 "STATIC" "${PELWICK_PROGRESSBAR_TITLE}"
  System::Call 'user32::GetWindowDC(p r0) p .r1'
  System::Call 'gdi32::GetPixel(p r1, i 2, i 12) i .r2'
  System::Call 'gdi32::GetPixel(p r1, i 397, i 12) i .r3'
  System::Call 'user32::ReleaseDC(p r0, p r1)'
  IntFmt $result "0x%06X" $2
  !insertmacro Log "ProgressBarSetBarImage-named-folder-pixel"
  IntFmt $result "0x%06X" $3
  !insertmacro Log "ProgressBarSetBkgdImage-named-folder-pixel"
  ; The same with PNG pictures; the half-transparent white tile shows the
  ; bar's colour and the background's through it.
  File "/oname=$5\welcome.png" "${__FILEDIR__}\small-welcome.png"
  File "/oname=$5\features.png" "${__FILEDIR__}\small-features.png"
  File "/oname=$5\half-white.png" "${__FILEDIR__}\half-white.png"
  !insertmacro GetBitmapInfo "$5\welcome.png" $0 $1 $2 $result
  !insertmacro Log "GetBitmapInfo-named-folder-png"
  StrCpy $result "$0x$1x$2"
  !insertmacro Log "GetBitmapInfo-named-folder-png-size"
  !insertmacro BBDisplaySetFile "$5\welcome.png" $result
  !insertmacro Log "BBDisplaySetFile-named-folder-png"
  !insertmacro BBDisplaySendFile "$5\features.png"
  !insertmacro BBDisplayRepaint $result
  !insertmacro Log "BBDisplaySendFile-named-folder-png"
  !insertmacro ProgressBarSetBarImage "$5\half-white.png" $result
  !insertmacro ProgressBarSetBkgdImage "$5\half-white.png" $result
  FindWindow $0 "STATIC" "${PELWICK_PROGRESSBAR_TITLE}"
  System::Call 'user32::GetWindowDC(p r0) p .r1'
  System::Call 'gdi32::GetPixel(p r1, i 2, i 12) i .r2'
  System::Call 'gdi32::GetPixel(p r1, i 397, i 12) i .r3'
  System::Call 'user32::ReleaseDC(p r0, p r1)'
  IntFmt $result "0x%06X" $2
  !insertmacro Log "ProgressBarSetBarImage-named-folder-png-pixel"
  IntFmt $result "0x%06X" $3
  !insertmacro Log "ProgressBarSetBkgdImage-named-folder-png-pixel"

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
  ; The section macros, as a per-file update sends them: the step is taken.
  !insertmacro StatusTextSendText "Копирование $\"файла$\" 4 ..."
  !insertmacro ProgressBarSendNextStep
  !insertmacro ProgressBarNextStep $result
  !insertmacro Log "ProgressBarSendNextStep"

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
  ; The bar's states and marquee, by call and by the section macros, which
  ; a call after each shows taken.
  !insertmacro ProgressBarSetStateColors 0x1C2BC4 0x005D9D $result
  !insertmacro Log "ProgressBarSetStateColors"
  !insertmacro ProgressBarSetState ${PBST_ERROR} $result
  !insertmacro Log "ProgressBarSetState-error"
  !insertmacro ProgressBarSetState 9 $result
  !insertmacro Log "ProgressBarSetState-refused"
  !insertmacro ProgressBarSendState ${PBST_PAUSED}
  !insertmacro ProgressBarSetState ${PBST_NORMAL} $result
  !insertmacro Log "ProgressBarSendState"
  !insertmacro ProgressBarSetMarquee 1 0 $result
  !insertmacro Log "ProgressBarSetMarquee-on"
  !insertmacro ProgressBarSetMarquee 0 0 $result
  !insertmacro Log "ProgressBarSetMarquee-off"
  !insertmacro ProgressBarSendMarquee 1 40
  !insertmacro ProgressBarSetMarquee 0 0 $result
  !insertmacro Log "ProgressBarSendMarquee"
  !insertmacro ProgressBarMove 312 550
  !insertmacro ProgressBarResize 400 30
  !insertmacro StatusTextMove 312 590
  !insertmacro StatusTextResize 400 24
  ; The desktop is no window of the installer's to stand on; 0 detaches.
  !insertmacro ProgressBarSetAnchor $owner $result
  !insertmacro Log "ProgressBarSetAnchor-desktop"
  !insertmacro ProgressBarSetAnchor 0 $result
  !insertmacro Log "ProgressBarSetAnchor-none"
  !insertmacro StatusTextSetAnchor 0 $result
  !insertmacro Log "StatusTextSetAnchor-none"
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
  ; Without a billboard of its own there is none to stand behind.
  !insertmacro BBDisplayStandBehind $owner $result
  !insertmacro Log "BBDisplayStandBehind"

  ; The kit's helper: the billboard behind a shown window of the
  ; installer's, as its wizard would be, owned by none, below the window and
  ; at the bottom, and the window shown again; every register as it was, and the macro twice in one
  ; section, the second time over the standing billboard.
  System::Call 'user32::CreateWindowEx(i 0, t "STATIC", t "probe wizard", i ${WS_POPUP_VISIBLE}, i 100, i 100, i 300, i 200, p 0, p 0, p 0, p 0) p .s'
  Pop $wizard
  StrCpy $0 "zero"
  StrCpy $9 "nine"
  StrCpy $R0 "R zero"
  !insertmacro PelwickBillboardBehind $wizard "$PLUGINSDIR\welcome.bmp" $result
  !insertmacro Log "PelwickBillboardBehind"
  StrCpy $result "$0,$9,$R0"
  !insertmacro Log "PelwickBillboardBehind-registers"
  !insertmacro BBDisplayGetCtrlHandle $1
  System::Call 'user32::GetWindow(p r1, i ${GW_OWNER}) p .s'
  Pop $result
  !insertmacro Log "PelwickBillboardBehind-owner"
  StrCpy $result "not below"
  StrCpy $2 $wizard
  ${For} $3 1 1000
    System::Call 'user32::GetWindow(p r2, i ${GW_HWNDNEXT}) p .r2'
    ${If} $2 == $1
      StrCpy $result "below"
    ${EndIf}
    ${IfThen} $2 == 0 ${|} ${ExitFor} ${|}
    ${IfThen} $2 == $1 ${|} ${ExitFor} ${|}
  ${Next}
  !insertmacro Log "PelwickBillboardBehind-order"
  ; The shown windows below it.
  StrCpy $result 0
  StrCpy $2 $1
  ${For} $3 1 10000
    System::Call 'user32::GetWindow(p r2, i ${GW_HWNDNEXT}) p .r2'
    ${IfThen} $2 == 0 ${|} ${ExitFor} ${|}
    System::Call 'user32::IsWindowVisible(p r2) i .r4'
    ${IfThen} $4 != 0 ${|} IntOp $result $result + 1 ${|}
  ${Next}
  !insertmacro Log "PelwickBillboardBehind-shown-windows-below"
  System::Call 'user32::IsWindowVisible(p $wizard) i .s'
  Pop $result
  !insertmacro Log "PelwickBillboardBehind-wizard-shown"
  !insertmacro PelwickBillboardBehind $wizard "$PLUGINSDIR\features.bmp" $result
  !insertmacro Log "PelwickBillboardBehind-again"
  !insertmacro BBDisplayUnInit $result
  !insertmacro Log "PelwickBillboardBehind-removed"
  ; A billboard that is not this installer's stands on the desktop: the
  ; helper reports that it has none to show.
  System::Call 'user32::CreateWindowEx(i 0, t "STATIC", t "${PELWICK_BILLBOARD_TITLE}", i 0, i 0, i 0, i 10, i 10, p 0, p 0, p 0, p 0) p .r5'
  !insertmacro PelwickBillboardBehind $wizard "$PLUGINSDIR\welcome.bmp" $result
  !insertmacro Log "PelwickBillboardBehind-another-standing"
  System::Call 'user32::DestroyWindow(p r5)'
  System::Call 'user32::DestroyWindow(p $wizard)'
  FileClose $log
SectionEnd
