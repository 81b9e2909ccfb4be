; pelwick.iss: the Pelwick installer UI elements for Inno Setup 6 scripts.
;
; One declaration per exported function, each under its export's name,
; with the identity titles, the private messages and the status text's
; style bits as constants.  It opens its own [Code] section, so #include it
; anywhere, and list the DLL under [Files] for Setup to extract it on the
; first call:
;
;   [Files]
;   Source: "Pelwick.dll"; Flags: dontcopy
;
;   #include "pelwick.iss"
;
; Every function that takes a string comes twice: with AnsiString, which
; Setup hands the DLL as ANSI text in the system code page, and as its wide
; twin (StatusTextSetTextW and the rest) with String, which goes as UTF-16,
; so that any text shows and any path loads.  Inno Setup 6 strings are
; Unicode: use the W twins.  Truth arguments and results are Integer (only the low byte of a
; truth argument counts); the Init functions, GetBitmapInfo,
; ProgressBarShowPercentText, ProgressBarSetMarquee and
; ProgressBarSetStateColors return a Byte.  Every function is delay-loaded,
; so the script starts without the DLL and Setup unloads it when it ends:
; call the UnInit functions before that, from CurStepChanged or
; DeinitializeSetup.
;
; The elements paint through the messages of the wizard's thread.  The bar
; creeps while that thread handles messages: during Setup's own file
; copying, and during any long work of the script's only if the script
; lets messages through, with PelwickProcessMessages.  The other helper,
; PelwickBillboardBehind(WizardForm, Picture), stands the billboard behind
; the wizard, with the bar and the text over the wizard.

[Code]
const
  PELWICK_BILLBOARD_TITLE = '{8BEE8F8D-A2E9-4ACB-A4BE-8B53A6F01218}';
  PELWICK_PROGRESSBAR_TITLE = '{ED04B2A7-98ED-42B1-9C96-5343C98208A5}';
  PELWICK_STATUSTEXT_TITLE = '{6938B0FB-3F8D-448B-8D3A-C5A54BADDD62}';

  WM_BBDISPLAY_SETFILE = $040A;
  WM_BBDISPLAY_SETFILEW = $040B;
  WM_PROGRESSBAR_NEXTSTEP = $0468;
  WM_PROGRESSBAR_SETSTATE = $0469;
  WM_PROGRESSBAR_SETMARQUEE = $046A;
  WM_STATUSTEXT_SETTEXT = $04CC;
  WM_STATUSTEXT_SETTEXTW = $04CD;

  PBST_NORMAL = 1;
  PBST_ERROR = 2;
  PBST_PAUSED = 3;

  STS_BLACKFRAME = $0001;
  STS_WHITEFRAME = $0002;
  STS_SUNKEN = $0004;
  STS_RAISED = $0008;
  STS_SHADOW = $0010;
  STS_BOLD = $0020;
  STS_ITALIC = $0040;
  STS_VCENTER = $0100;
  STS_CENTER = $0200;
  STS_MULTILINE = $0400;
  STS_TRANSPARENT = $0800;
  STS_LIVE = $1000;

  // How much a text and a path hold, in bytes or UTF-16 units.
  PELWICK_TEXT_MAX = 255;
  PELWICK_PATH_MAX = 519;

  // The platform's own, for the helpers at the end.
  PELWICK_PM_REMOVE = $0001;

type
  // A message as PeekMessage fills it in, only passed on: room for one of
  // either width.
  TPelwickMessage = record
    Fields: array[0..11] of Cardinal;
  end;

function ProgressBarInit(Parent: HWND; X, Y, Width, Height: Integer): Byte;
  external 'ProgressBarInit@files:Pelwick.dll stdcall delayload';
function ProgressBarUnInit: Integer;
  external 'ProgressBarUnInit@files:Pelwick.dll stdcall delayload';
function ProgressBarShow(Show: Integer): Integer;
  external 'ProgressBarShow@files:Pelwick.dll stdcall delayload';
function ProgressBarRepaint: Integer;
  external 'ProgressBarRepaint@files:Pelwick.dll stdcall delayload';
function ProgressBarSetPosition(Position: Integer): Integer;
  external 'ProgressBarSetPosition@files:Pelwick.dll stdcall delayload';
function ProgressBarSetNumOfSteps(Steps: Integer): Integer;
  external 'ProgressBarSetNumOfSteps@files:Pelwick.dll stdcall delayload';
function ProgressBarSetRange(Min, Max: Integer): Integer;
  external 'ProgressBarSetRange@files:Pelwick.dll stdcall delayload';
function ProgressBarStart: Integer;
  external 'ProgressBarStart@files:Pelwick.dll stdcall delayload';
function ProgressBarNextStep: Integer;
  external 'ProgressBarNextStep@files:Pelwick.dll stdcall delayload';
function ProgressBarSetBkgdColor(Color: Cardinal): Cardinal;
  external 'ProgressBarSetBkgdColor@files:Pelwick.dll stdcall delayload';
function ProgressBarSetBarColor(Color: Cardinal): Cardinal;
  external 'ProgressBarSetBarColor@files:Pelwick.dll stdcall delayload';
function ProgressBarShowPercentText(Show: Integer): Byte;
  external 'ProgressBarShowPercentText@files:Pelwick.dll stdcall delayload';
procedure ProgressBarResize(Width, Height: Integer);
  external 'ProgressBarResize@files:Pelwick.dll stdcall delayload';
procedure ProgressBarMove(X, Y: Integer);
  external 'ProgressBarMove@files:Pelwick.dll stdcall delayload';
function ProgressBarSetBarImage(Path: AnsiString): Integer;
  external 'ProgressBarSetBarImage@files:Pelwick.dll stdcall delayload';
function ProgressBarSetBkgdImage(Path: AnsiString): Integer;
  external 'ProgressBarSetBkgdImage@files:Pelwick.dll stdcall delayload';
function ProgressBarSetInterval(Milliseconds: Cardinal): Cardinal;
  external 'ProgressBarSetInterval@files:Pelwick.dll stdcall delayload';
function ProgressBarSetBarImageW(Path: String): Integer;
  external 'ProgressBarSetBarImageW@files:Pelwick.dll stdcall delayload';
function ProgressBarSetBkgdImageW(Path: String): Integer;
  external 'ProgressBarSetBkgdImageW@files:Pelwick.dll stdcall delayload';
function ProgressBarShowOnTaskbar(Show: Integer): Integer;
  external 'ProgressBarShowOnTaskbar@files:Pelwick.dll stdcall delayload';
function ProgressBarSetState(State: Integer): Integer;
  external 'ProgressBarSetState@files:Pelwick.dll stdcall delayload';
function ProgressBarSetMarquee(On: Integer; Milliseconds: Cardinal): Byte;
  external 'ProgressBarSetMarquee@files:Pelwick.dll stdcall delayload';
function ProgressBarSetStateColors(Error, Paused: Cardinal): Byte;
  external 'ProgressBarSetStateColors@files:Pelwick.dll stdcall delayload';
function ProgressBarSetAnchor(Wnd: HWND): Integer;
  external 'ProgressBarSetAnchor@files:Pelwick.dll stdcall delayload';

function StatusTextInit(Parent: HWND; X, Y, Width, Height: Integer): Byte;
  external 'StatusTextInit@files:Pelwick.dll stdcall delayload';
function StatusTextUnInit: Integer;
  external 'StatusTextUnInit@files:Pelwick.dll stdcall delayload';
function StatusTextShow(Show: Integer): Integer;
  external 'StatusTextShow@files:Pelwick.dll stdcall delayload';
function StatusTextRepaint: Integer;
  external 'StatusTextRepaint@files:Pelwick.dll stdcall delayload';
function StatusTextSetText(Text: AnsiString): Integer;
  external 'StatusTextSetText@files:Pelwick.dll stdcall delayload';
function StatusTextSetBkgdColor(Color: Cardinal): Integer;
  external 'StatusTextSetBkgdColor@files:Pelwick.dll stdcall delayload';
function StatusTextFontColor(Color: Cardinal): Integer;
  external 'StatusTextFontColor@files:Pelwick.dll stdcall delayload';
function StatusTextSetFontHeight(Height: Integer): Integer;
  external 'StatusTextSetFontHeight@files:Pelwick.dll stdcall delayload';
function StatusTextSetStyle(Style: Cardinal): Integer;
  external 'StatusTextSetStyle@files:Pelwick.dll stdcall delayload';
procedure StatusTextResize(Width, Height: Integer);
  external 'StatusTextResize@files:Pelwick.dll stdcall delayload';
procedure StatusTextMove(X, Y: Integer);
  external 'StatusTextMove@files:Pelwick.dll stdcall delayload';
function StatusTextSetTextW(Text: String): Integer;
  external 'StatusTextSetTextW@files:Pelwick.dll stdcall delayload';
function StatusTextSetAnchor(Wnd: HWND): Integer;
  external 'StatusTextSetAnchor@files:Pelwick.dll stdcall delayload';

function GetBitmapInfo(Path: AnsiString; var Width, Height, BitsPerPixel: Integer): Byte;
  external 'GetBitmapInfo@files:Pelwick.dll stdcall delayload';
procedure DelayEx(Milliseconds: Cardinal);
  external 'DelayEx@files:Pelwick.dll stdcall delayload';
function GetBitmapInfoW(Path: String; var Width, Height, BitsPerPixel: Integer): Byte;
  external 'GetBitmapInfoW@files:Pelwick.dll stdcall delayload';

function BBDisplayInit(Parent: HWND; X, Y, Width, Height: Integer): Byte;
  external 'BBDisplayInit@files:Pelwick.dll stdcall delayload';
function BBDisplayUnInit: Integer;
  external 'BBDisplayUnInit@files:Pelwick.dll stdcall delayload';
function BBDisplayShow(Show: Integer): Integer;
  external 'BBDisplayShow@files:Pelwick.dll stdcall delayload';
function BBDisplayRepaint: Integer;
  external 'BBDisplayRepaint@files:Pelwick.dll stdcall delayload';
function BBDisplaySetFile(Path: AnsiString): Integer;
  external 'BBDisplaySetFile@files:Pelwick.dll stdcall delayload';
function BBDisplaySetBkgdColor(Color: Cardinal): Integer;
  external 'BBDisplaySetBkgdColor@files:Pelwick.dll stdcall delayload';
function BBDisplayGetCtrlHandle: HWND;
  external 'BBDisplayGetCtrlHandle@files:Pelwick.dll stdcall delayload';
function BBDisplaySetFileW(Path: String): Integer;
  external 'BBDisplaySetFileW@files:Pelwick.dll stdcall delayload';
// The billboard, made with the desktop as its owner, behind the window; 0
// when this process has no billboard window.
function BBDisplayStandBehind(Wnd: HWND): Integer;
  external 'BBDisplayStandBehind@files:Pelwick.dll stdcall delayload';

function PelwickGetDesktopWindow: HWND;
  external 'GetDesktopWindow@user32.dll stdcall';
function PelwickPeekMessage(var Message: TPelwickMessage; Window: HWND; First, Last, Remove: Cardinal): Integer;
  external 'PeekMessageW@user32.dll stdcall';
function PelwickTranslateMessage(const Message: TPelwickMessage): Integer;
  external 'TranslateMessage@user32.dll stdcall';
function PelwickDispatchMessage(const Message: TPelwickMessage): Integer;
  external 'DispatchMessageW@user32.dll stdcall';

// Handles the messages waiting for the wizard's thread, the elements'
// repaints and the bar's creep among them.  Setup handles them while it
// copies files and while Exec waits; call this through the script's own
// long work, such as a loop of Sleeps.
procedure PelwickProcessMessages;
var
  Message: TPelwickMessage;
begin
  while PelwickPeekMessage(Message, 0, 0, 0, PELWICK_PM_REMOVE) <> 0 do begin
    PelwickTranslateMessage(Message);
    PelwickDispatchMessage(Message);
  end;
end;

// Shows Picture on the billboard behind Wizard (WizardForm), so that the
// wizard stands in front of the picture with the bar and the text over it:
// the billboard is made with the desktop as its owner, since a window's
// owned windows always stand in front of it, shown and stood behind the
// wizard.  False when this process has no billboard (none could be made, or
// another installer's stands on the desktop); a billboard of this
// installer's that stands already is the one shown.  Its colour, for the
// picture's transparent parts, is set after with BBDisplaySetBkgdColor;
// BBDisplayUnInit removes it.
function PelwickBillboardBehind(Wizard: TForm; const Picture: String): Boolean;
begin
  BBDisplayInit(PelwickGetDesktopWindow, 0, 0, 0, 0);
  Result := BBDisplayGetCtrlHandle <> 0;
  if not Result then
    Exit;
  BBDisplaySetFileW(Picture);
  BBDisplayShow(1);
  Result := BBDisplayStandBehind(Wizard.Handle) <> 0;
end;
