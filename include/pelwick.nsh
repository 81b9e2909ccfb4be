; pelwick.nsh: the Pelwick installer UI elements for NSIS scripts.
;
; One macro per exported function, over the System plug-in, for Unicode and
; ANSI installers alike.  Arguments come first, then the variable that
; receives the result (functions without a result take none).  In a Unicode
; installer the string macros call the wide twins (StatusTextSetTextW and
; the rest) with UTF-16 strings, so any text shows and any path loads; in
; an ANSI installer they call the ANSI functions with the installer's own
; strings.  Strings go through the stack quoted with backticks, so double
; and single quotes in them are safe, and a backtick is written $\`.
; One-byte results (the Init functions, GetBitmapInfo,
; ProgressBarShowPercentText) keep their low byte.
;
;   !addincludedir path\to\pelwick\include
;   !include pelwick.nsh
;   !insertmacro PelwickExtract path\to\Pelwick.dll    ; into $PLUGINSDIR
;   !insertmacro ProgressBarInit $HWNDPARENT 100 300 400 24 $0
;
; The elements paint through the messages of the thread that made them.
; Make them in the install-files page's show function: the wizard's thread
; keeps handling messages while the sections work on a thread of their
; own, so the bar creeps all through a long section.  From a section, step
; the bar and change the text and the picture with the three section
; macros at the end, which send the elements' private messages with NSIS's
; own SendMessage (no plug-in call, so a per-file update costs no more
; than the installer's own display); the wizard's thread carries them out.
; The bar's state and marquee go the same way:
;
;   !insertmacro StatusTextSendText "Copying $0..."
;   !insertmacro BBDisplaySendFile "$PLUGINSDIR\second.bmp"
;   !insertmacro ProgressBarSendNextStep
;   !insertmacro ProgressBarSendMarquee 1 0      ; work of unknown length
;   !insertmacro ProgressBarSendState ${PBST_ERROR}
;
; PelwickBillboardBehind stands the billboard behind the wizard, with the
; bar and the text over the wizard, in one call:
;
;   !insertmacro PelwickBillboardBehind $HWNDPARENT "$PLUGINSDIR\welcome.png" $0
!ifndef PELWICK_NSH
!define PELWICK_NSH

!ifndef PELWICK_DLL
!define PELWICK_DLL "$PLUGINSDIR\Pelwick.dll"
!endif

!define PELWICK_PROGRESSBAR_TITLE "{ED04B2A7-98ED-42B1-9C96-5343C98208A5}"
!define PELWICK_STATUSTEXT_TITLE "{6938B0FB-3F8D-448B-8D3A-C5A54BADDD62}"
!define PELWICK_BILLBOARD_TITLE "{8BEE8F8D-A2E9-4ACB-A4BE-8B53A6F01218}"
!define WM_BBDISPLAY_SETFILE 0x040A
!define WM_BBDISPLAY_SETFILEW 0x040B
!define WM_PROGRESSBAR_NEXTSTEP 0x0468
!define WM_PROGRESSBAR_SETSTATE 0x0469
!define WM_PROGRESSBAR_SETMARQUEE 0x046A
!define WM_STATUSTEXT_SETTEXT 0x04CC
!define WM_STATUSTEXT_SETTEXTW 0x04CD

; The string functions and messages for this installer's strings: the wide
; twins in a Unicode installer, the ANSI ones otherwise.
!ifdef NSIS_UNICODE
!define PELWICK_TWIN "W"
!define PELWICK_STRING "w"
!define PELWICK_SETTEXT ${WM_STATUSTEXT_SETTEXTW}
!define PELWICK_SETFILE ${WM_BBDISPLAY_SETFILEW}
!else
!define PELWICK_TWIN ""
!define PELWICK_STRING "m"
!define PELWICK_SETTEXT ${WM_STATUSTEXT_SETTEXT}
!define PELWICK_SETFILE ${WM_BBDISPLAY_SETFILE}
!endif

; The bar's states, as NSIS's own WinMessages.nsh names them for the
; platform's bar: taken from there, so that both may be included.
!include "WinMessages.nsh"
!ifndef PBST_NORMAL
!define PBST_NORMAL 1
!define PBST_ERROR 2
!define PBST_PAUSED 3
!endif

!define STS_BLACKFRAME 0x0001
!define STS_WHITEFRAME 0x0002
!define STS_SUNKEN 0x0004
!define STS_RAISED 0x0008
!define STS_SHADOW 0x0010
!define STS_BOLD 0x0020
!define STS_ITALIC 0x0040
!define STS_VCENTER 0x0100
!define STS_CENTER 0x0200
!define STS_MULTILINE 0x0400
!define STS_TRANSPARENT 0x0800
!define STS_LIVE 0x1000

; How much a text and a path hold, in bytes or UTF-16 units.
!define PELWICK_TEXT_MAX 255
!define PELWICK_PATH_MAX 519

; Puts the DLL where the macros look for it.  SOURCE names the 32-bit DLL;
; a 64-bit installer (Target amd64-unicode) takes the 64-bit one beside it,
; x64\Pelwick.dll, or the one PELWICK_DLL_X64 names.
!macro PelwickExtract SOURCE
  InitPluginsDir
  !if ${NSIS_PTR_SIZE} > 4
    !ifdef PELWICK_DLL_X64
      File "/oname=${PELWICK_DLL}" "${PELWICK_DLL_X64}"
    !else
      !searchreplace /ignorecase _PELWICK_X64_SOURCE "${SOURCE}" "Pelwick.dll" "x64\Pelwick.dll"
      File "/oname=${PELWICK_DLL}" "${_PELWICK_X64_SOURCE}"
      !undef _PELWICK_X64_SOURCE
    !endif
  !else
    File "/oname=${PELWICK_DLL}" "${SOURCE}"
  !endif
!macroend

!macro ProgressBarInit PARENT X Y WIDTH HEIGHT RESULT
  System::Call '${PELWICK_DLL}::ProgressBarInit(p ${PARENT}, i ${X}, i ${Y}, i ${WIDTH}, i ${HEIGHT}) i .s'
  Pop ${RESULT}
  IntOp ${RESULT} ${RESULT} & 0xFF
!macroend

!macro ProgressBarUnInit RESULT
  System::Call '${PELWICK_DLL}::ProgressBarUnInit() i .s'
  Pop ${RESULT}
!macroend

!macro ProgressBarShow SHOW RESULT
  System::Call '${PELWICK_DLL}::ProgressBarShow(i ${SHOW}) i .s'
  Pop ${RESULT}
!macroend

!macro ProgressBarRepaint RESULT
  System::Call '${PELWICK_DLL}::ProgressBarRepaint() i .s'
  Pop ${RESULT}
!macroend

!macro ProgressBarSetPosition POSITION RESULT
  System::Call '${PELWICK_DLL}::ProgressBarSetPosition(i ${POSITION}) i .s'
  Pop ${RESULT}
!macroend

!macro ProgressBarSetNumOfSteps STEPS RESULT
  System::Call '${PELWICK_DLL}::ProgressBarSetNumOfSteps(i ${STEPS}) i .s'
  Pop ${RESULT}
!macroend

!macro ProgressBarSetRange MIN MAX RESULT
  System::Call '${PELWICK_DLL}::ProgressBarSetRange(i ${MIN}, i ${MAX}) i .s'
  Pop ${RESULT}
!macroend

!macro ProgressBarStart RESULT
  System::Call '${PELWICK_DLL}::ProgressBarStart() i .s'
  Pop ${RESULT}
!macroend

!macro ProgressBarNextStep RESULT
  System::Call '${PELWICK_DLL}::ProgressBarNextStep() i .s'
  Pop ${RESULT}
!macroend

!macro ProgressBarSetBkgdColor COLOR RESULT
  System::Call '${PELWICK_DLL}::ProgressBarSetBkgdColor(i ${COLOR}) i .s'
  Pop ${RESULT}
!macroend

!macro ProgressBarSetBarColor COLOR RESULT
  System::Call '${PELWICK_DLL}::ProgressBarSetBarColor(i ${COLOR}) i .s'
  Pop ${RESULT}
!macroend

!macro ProgressBarShowPercentText SHOW RESULT
  System::Call '${PELWICK_DLL}::ProgressBarShowPercentText(i ${SHOW}) i .s'
  Pop ${RESULT}
  IntOp ${RESULT} ${RESULT} & 0xFF
!macroend

!macro ProgressBarResize WIDTH HEIGHT
  System::Call '${PELWICK_DLL}::ProgressBarResize(i ${WIDTH}, i ${HEIGHT})'
!macroend

!macro ProgressBarMove X Y
  System::Call '${PELWICK_DLL}::ProgressBarMove(i ${X}, i ${Y})'
!macroend

!macro ProgressBarSetBarImage PATH RESULT
  Push `${PATH}`
  System::Call '${PELWICK_DLL}::ProgressBarSetBarImage${PELWICK_TWIN}(${PELWICK_STRING} s) i .s'
  Pop ${RESULT}
!macroend

!macro ProgressBarSetBkgdImage PATH RESULT
  Push `${PATH}`
  System::Call '${PELWICK_DLL}::ProgressBarSetBkgdImage${PELWICK_TWIN}(${PELWICK_STRING} s) i .s'
  Pop ${RESULT}
!macroend

!macro ProgressBarSetInterval MILLISECONDS RESULT
  System::Call '${PELWICK_DLL}::ProgressBarSetInterval(i ${MILLISECONDS}) i .s'
  Pop ${RESULT}
!macroend

!macro ProgressBarShowOnTaskbar SHOW RESULT
  System::Call '${PELWICK_DLL}::ProgressBarShowOnTaskbar(i ${SHOW}) i .s'
  Pop ${RESULT}
!macroend

; STATE is ${PBST_NORMAL}, ${PBST_ERROR} or ${PBST_PAUSED}; RESULT the
; previous state, or 0 (nothing changed) for another value.
!macro ProgressBarSetState STATE RESULT
  System::Call '${PELWICK_DLL}::ProgressBarSetState(i ${STATE}) i .s'
  Pop ${RESULT}
!macroend

; ON 1 or 0; MILLISECONDS between the block's moves, 0 for 30.  RESULT is
; the previous on or off.
!macro ProgressBarSetMarquee ON MILLISECONDS RESULT
  System::Call '${PELWICK_DLL}::ProgressBarSetMarquee(i ${ON}, i ${MILLISECONDS}) i .s'
  Pop ${RESULT}
  IntOp ${RESULT} ${RESULT} & 0xFF
!macroend

!macro ProgressBarSetStateColors ERROR PAUSED RESULT
  System::Call '${PELWICK_DLL}::ProgressBarSetStateColors(i ${ERROR}, i ${PAUSED}) i .s'
  Pop ${RESULT}
  IntOp ${RESULT} ${RESULT} & 0xFF
!macroend

; ANCHOR: the owner or a window inside it, such as the page's own gauge
; (control 1004 of the inner dialog); 0 detaches.  RESULT is 1, or 0 when
; refused.
!macro ProgressBarSetAnchor ANCHOR RESULT
  System::Call '${PELWICK_DLL}::ProgressBarSetAnchor(p ${ANCHOR}) i .s'
  Pop ${RESULT}
!macroend

!macro StatusTextInit PARENT X Y WIDTH HEIGHT RESULT
  System::Call '${PELWICK_DLL}::StatusTextInit(p ${PARENT}, i ${X}, i ${Y}, i ${WIDTH}, i ${HEIGHT}) i .s'
  Pop ${RESULT}
  IntOp ${RESULT} ${RESULT} & 0xFF
!macroend

!macro StatusTextUnInit RESULT
  System::Call '${PELWICK_DLL}::StatusTextUnInit() i .s'
  Pop ${RESULT}
!macroend

!macro StatusTextShow SHOW RESULT
  System::Call '${PELWICK_DLL}::StatusTextShow(i ${SHOW}) i .s'
  Pop ${RESULT}
!macroend

!macro StatusTextRepaint RESULT
  System::Call '${PELWICK_DLL}::StatusTextRepaint() i .s'
  Pop ${RESULT}
!macroend

!macro StatusTextSetText TEXT RESULT
  Push `${TEXT}`
  System::Call '${PELWICK_DLL}::StatusTextSetText${PELWICK_TWIN}(${PELWICK_STRING} s) i .s'
  Pop ${RESULT}
!macroend

!macro StatusTextSetBkgdColor COLOR RESULT
  System::Call '${PELWICK_DLL}::StatusTextSetBkgdColor(i ${COLOR}) i .s'
  Pop ${RESULT}
!macroend

!macro StatusTextFontColor COLOR RESULT
  System::Call '${PELWICK_DLL}::StatusTextFontColor(i ${COLOR}) i .s'
  Pop ${RESULT}
!macroend

!macro StatusTextSetFontHeight HEIGHT RESULT
  System::Call '${PELWICK_DLL}::StatusTextSetFontHeight(i ${HEIGHT}) i .s'
  Pop ${RESULT}
!macroend

!macro StatusTextSetStyle STYLE RESULT
  System::Call '${PELWICK_DLL}::StatusTextSetStyle(i ${STYLE}) i .s'
  Pop ${RESULT}
!macroend

!macro StatusTextResize WIDTH HEIGHT
  System::Call '${PELWICK_DLL}::StatusTextResize(i ${WIDTH}, i ${HEIGHT})'
!macroend

!macro StatusTextMove X Y
  System::Call '${PELWICK_DLL}::StatusTextMove(i ${X}, i ${Y})'
!macroend

; As ProgressBarSetAnchor: the page's status line is control 1006.
!macro StatusTextSetAnchor ANCHOR RESULT
  System::Call '${PELWICK_DLL}::StatusTextSetAnchor(p ${ANCHOR}) i .s'
  Pop ${RESULT}
!macroend

!macro DelayEx MILLISECONDS
  System::Call '${PELWICK_DLL}::DelayEx(i ${MILLISECONDS})'
!macroend

!macro BBDisplayInit PARENT X Y WIDTH HEIGHT RESULT
  System::Call '${PELWICK_DLL}::BBDisplayInit(p ${PARENT}, i ${X}, i ${Y}, i ${WIDTH}, i ${HEIGHT}) i .s'
  Pop ${RESULT}
  IntOp ${RESULT} ${RESULT} & 0xFF
!macroend

!macro BBDisplayUnInit RESULT
  System::Call '${PELWICK_DLL}::BBDisplayUnInit() i .s'
  Pop ${RESULT}
!macroend

!macro BBDisplayShow SHOW RESULT
  System::Call '${PELWICK_DLL}::BBDisplayShow(i ${SHOW}) i .s'
  Pop ${RESULT}
!macroend

!macro BBDisplayRepaint RESULT
  System::Call '${PELWICK_DLL}::BBDisplayRepaint() i .s'
  Pop ${RESULT}
!macroend

!macro BBDisplaySetFile PATH RESULT
  Push `${PATH}`
  System::Call '${PELWICK_DLL}::BBDisplaySetFile${PELWICK_TWIN}(${PELWICK_STRING} s) i .s'
  Pop ${RESULT}
!macroend

!macro BBDisplaySetBkgdColor COLOR RESULT
  System::Call '${PELWICK_DLL}::BBDisplaySetBkgdColor(i ${COLOR}) i .s'
  Pop ${RESULT}
!macroend

!macro BBDisplayGetCtrlHandle RESULT
  System::Call '${PELWICK_DLL}::BBDisplayGetCtrlHandle() p .s'
  Pop ${RESULT}
!macroend

; The billboard, made with the desktop as its owner, behind WINDOW; RESULT
; is 0 when this process has no billboard window.
!macro BBDisplayStandBehind WINDOW RESULT
  System::Call '${PELWICK_DLL}::BBDisplayStandBehind(p ${WINDOW}) i .s'
  Pop ${RESULT}
!macroend

; Width, height and colour depth of the bitmap the loader makes of the
; file; when it cannot be loaded RESULT is 0 and the three are left as they
; were.
!macro GetBitmapInfo PATH WIDTH HEIGHT BITS RESULT
  Push `${PATH}`
  Push ${WIDTH}
  Push ${HEIGHT}
  Push ${BITS}
  System::Store "s"
  Pop $3
  Pop $2
  Pop $1
  Pop $4
  System::Call '${PELWICK_DLL}::GetBitmapInfo${PELWICK_TWIN}(${PELWICK_STRING} r4, *i r1 r1, *i r2 r2, *i r3 r3) i .r0'
  IntOp $0 $0 & 0xFF
  Push $1
  Push $2
  Push $3
  Push $0
  System::Store "l"
  Pop ${RESULT}
  Pop ${BITS}
  Pop ${HEIGHT}
  Pop ${WIDTH}
!macroend

; Shows PICTURE on the billboard behind WIZARD, the installer's window
; ($HWNDPARENT), so that the wizard stands in front of the picture with the
; bar and the text over it: the billboard is made with the desktop as its
; owner, since a window's owned windows always stand in front of it, shown
; and stood behind the wizard.  RESULT is 1, or 0 when this process has no
; billboard (none could be made, or another installer's stands on the
; desktop); a billboard of this installer's that stands already is the one
; shown.  Its colour, for the picture's transparent parts, is set after
; with BBDisplaySetBkgdColor; BBDisplayUnInit removes it.
!macro PelwickBillboardBehind WIZARD PICTURE RESULT
  !define _PELWICK_BEHIND_DONE _PelwickBehindDone${__COUNTER__}
  Push `${PICTURE}`
  Push ${WIZARD}
  System::Store "s"
  Pop $1
  Pop $2
  System::Call "user32::GetDesktopWindow() p .r3"
  System::Call '${PELWICK_DLL}::BBDisplayInit(p r3, i 0, i 0, i 0, i 0) i .r0'
  StrCpy $0 0
  System::Call '${PELWICK_DLL}::BBDisplayGetCtrlHandle() p .r3'
  StrCmp $3 0 ${_PELWICK_BEHIND_DONE}
  System::Call '${PELWICK_DLL}::BBDisplaySetFile${PELWICK_TWIN}(${PELWICK_STRING} r2)'
  System::Call '${PELWICK_DLL}::BBDisplayShow(i 1)'
  System::Call '${PELWICK_DLL}::BBDisplayStandBehind(p r1) i .r0'
  ${_PELWICK_BEHIND_DONE}:
  Push $0
  System::Store "l"
  Pop ${RESULT}
  !undef _PELWICK_BEHIND_DONE
!macroend

; From a section.  Each finds its element by its title and sends it its
; message; an element that is not there takes nothing.  The text and the
; path go with the installer's own strings (STR:), to the wide message in a
; Unicode installer.
!macro _PelwickWindowVariable
  !ifndef PELWICK_WINDOW_VARIABLE
    !define PELWICK_WINDOW_VARIABLE
    Var /GLOBAL PelwickWindow
  !endif
!macroend

!macro StatusTextSendText TEXT
  !insertmacro _PelwickWindowVariable
  FindWindow $PelwickWindow "STATIC" "${PELWICK_STATUSTEXT_TITLE}"
  SendMessage $PelwickWindow ${PELWICK_SETTEXT} 0 `STR:${TEXT}`
!macroend

!macro BBDisplaySendFile PATH
  !insertmacro _PelwickWindowVariable
  FindWindow $PelwickWindow "STATIC" "${PELWICK_BILLBOARD_TITLE}"
  SendMessage $PelwickWindow ${PELWICK_SETFILE} 0 `STR:${PATH}`
!macroend

!macro ProgressBarSendNextStep
  !insertmacro _PelwickWindowVariable
  FindWindow $PelwickWindow "STATIC" "${PELWICK_PROGRESSBAR_TITLE}"
  SendMessage $PelwickWindow ${WM_PROGRESSBAR_NEXTSTEP} 0 0
!macroend

!macro ProgressBarSendState STATE
  !insertmacro _PelwickWindowVariable
  FindWindow $PelwickWindow "STATIC" "${PELWICK_PROGRESSBAR_TITLE}"
  SendMessage $PelwickWindow ${WM_PROGRESSBAR_SETSTATE} ${STATE} 0
!macroend

!macro ProgressBarSendMarquee ON MILLISECONDS
  !insertmacro _PelwickWindowVariable
  FindWindow $PelwickWindow "STATIC" "${PELWICK_PROGRESSBAR_TITLE}"
  SendMessage $PelwickWindow ${WM_PROGRESSBAR_SETMARQUEE} ${ON} ${MILLISECONDS}
!macroend

!endif
