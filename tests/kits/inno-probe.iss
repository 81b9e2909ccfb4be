; The Inno Setup kit, call by call: every declaration of pelwick.iss is
; called and its result written to pelwick-results.txt beside the setup
; program, one line each, for a very silent run to be compared with
; inno-expected-results.txt.
;
;   ISCC /DPelwickDll=<Pelwick.dll> inno-probe.iss
;
; Saved as UTF-8 with a byte-order mark, for the Cyrillic, Greek and
; Japanese folder name.
#ifndef PelwickDll
  #define PelwickDll "..\..\build\bin\Pelwick.dll"
#endif

[Setup]
AppName=Pelwick Inno Setup probe
AppVersion=1.0
DefaultDirName={tmp}\probe
PrivilegesRequired=lowest
CreateAppDir=no
Uninstallable=no
OutputBaseFilename=probe

[Files]
Source: "{#PelwickDll}"; Flags: dontcopy
Source: "small-welcome.bmp"; Flags: dontcopy
Source: "small-features.bmp"; Flags: dontcopy
Source: "magenta.bmp"; Flags: dontcopy
Source: "small-welcome.png"; Flags: dontcopy
Source: "small-features.png"; Flags: dontcopy
Source: "half-white.png"; Flags: dontcopy

#include "..\..\include\pelwick.iss"

[Code]
function GetDesktopWindow: HWND; external 'GetDesktopWindow@user32.dll stdcall';
function FindWindow(ClassName, WindowName: AnsiString): HWND; external 'FindWindowA@user32.dll stdcall';
function SendMessageA(Window: HWND; Message: Cardinal; WParam, LParam: Integer): Integer;
  external 'SendMessageA@user32.dll stdcall';
function SendStringMessage(Window: HWND; Message: Cardinal; WParam: Integer; LParam: String): Integer;
  external 'SendMessageW@user32.dll stdcall';
function GetWindowDC(Window: HWND): Integer; external 'GetWindowDC@user32.dll stdcall';
function ReleaseDC(Window: HWND; DC: Integer): Integer; external 'ReleaseDC@user32.dll stdcall';
function GetPixel(DC, X, Y: Integer): Cardinal; external 'GetPixel@gdi32.dll stdcall';
function GetWindow(Window: HWND; Relation: Cardinal): HWND; external 'GetWindow@user32.dll stdcall';
function IsWindowVisible(Window: HWND): Integer; external 'IsWindowVisible@user32.dll stdcall';
function CreateWindowEx(ExStyle: Cardinal; ClassName, WindowName: AnsiString; Style: Cardinal;
  X, Y, Width, Height: Integer; Parent, Menu, Instance: HWND; Param: Integer): HWND;
  external 'CreateWindowExA@user32.dll stdcall';
function DestroyWindow(Window: HWND): Integer; external 'DestroyWindow@user32.dll stdcall';
function PostMessage(Window: HWND; Message: Cardinal; WParam, LParam: Integer): Integer;
  external 'PostMessageA@user32.dll stdcall';

const
  // As windows.h has them.
  GW_HWNDNEXT = 2;
  GW_OWNER = 4;

procedure Put(What: String; Value: Integer);
begin
  SaveStringToFile(ExpandConstant('{src}\pelwick-results.txt'), What + ' ' + IntToStr(Value) + #13#10, True);
end;

procedure PutText(What, Value: String);
begin
  SaveStringToFile(ExpandConstant('{src}\pelwick-results.txt'), What + ' ' + Value + #13#10, True);
end;

// Where Window stands in the stacking order from Above: 'below' when it
// comes after it.
function Below(Above, Window: HWND): String;
var
  Next: HWND;
  I: Integer;
begin
  Result := 'not below';
  Next := Above;
  for I := 1 to 1000 do begin
    Next := GetWindow(Next, GW_HWNDNEXT);
    if Next = 0 then
      Exit;
    if Next = Window then begin
      Result := 'below';
      Exit;
    end;
  end;
end;

// How many shown windows stand below Window in the stacking order.
function ShownBelow(Window: HWND): Integer;
var
  I: Integer;
begin
  Result := 0;
  for I := 1 to 10000 do begin
    Window := GetWindow(Window, GW_HWNDNEXT);
    if Window = 0 then
      Exit;
    if IsWindowVisible(Window) <> 0 then
      Result := Result + 1;
  end;
end;

// The bar's pixel at X, in the middle of its height, as six hex digits.
function BarPixel(X: Integer): String;
var
  Bar: HWND;
  DC: Integer;
begin
  Bar := FindWindow('STATIC', PELWICK_PROGRESSBAR_TITLE);
  DC := GetWindowDC(Bar);
  Result := Format('0x%.6X', [GetPixel(DC, X, 12)]);
  ReleaseDC(Bar, DC);
end;

procedure Probe;
var
  Owner, Other: HWND;
  Welcome, Features, Odd, Named: String;
  Width, Height, Depth, Step: Integer;
begin
  DeleteFile(ExpandConstant('{src}\pelwick-results.txt'));
  ExtractTemporaryFile('small-welcome.bmp');
  ExtractTemporaryFile('small-features.bmp');
  ExtractTemporaryFile('magenta.bmp');
  ExtractTemporaryFile('small-welcome.png');
  ExtractTemporaryFile('small-features.png');
  ExtractTemporaryFile('half-white.png');
  Welcome := ExpandConstant('{tmp}\small-welcome.bmp');
  Features := ExpandConstant('{tmp}\small-features.bmp');
  Owner := GetDesktopWindow;

  Put('BBDisplayInit', BBDisplayInit(Owner, 0, 0, 10, 10));
  Put('BBDisplaySetFile', BBDisplaySetFile(Welcome));
  Put('BBDisplayShow', BBDisplayShow(1));
  Put('GetBitmapInfo', GetBitmapInfo(Welcome, Width, Height, Depth));
  PutText('GetBitmapInfo-size', IntToStr(Width) + 'x' + IntToStr(Height));
  Width := -1;
  Put('GetBitmapInfo-missing', GetBitmapInfo(ExpandConstant('{tmp}\missing.bmp'), Width, Height, Depth));
  Put('GetBitmapInfo-missing-width', Width);

  // A path with quotes, a backtick, a dollar sign, spaces and an accent
  // names the file only when every byte arrived.
  Odd := ExpandConstant('{tmp}\it''s `odd` for $5, caf') + #$E9;
  CreateDir(Odd);
  FileCopy(Welcome, Odd + '\welcome.bmp', False);
  Put('GetBitmapInfo-odd-path', GetBitmapInfo(Odd + '\welcome.bmp', Width, Height, Depth));

  Put('ProgressBarInit', ProgressBarInit(Owner, 312, 560, 400, 24));
  Put('ProgressBarSetNumOfSteps', ProgressBarSetNumOfSteps(4));
  Put('ProgressBarSetRange', ProgressBarSetRange(0, 100));
  Put('ProgressBarSetInterval', ProgressBarSetInterval(20));
  Put('ProgressBarSetBarColor', ProgressBarSetBarColor($C86E28));
  Put('ProgressBarSetBkgdColor', ProgressBarSetBkgdColor($EBEBEB));
  Put('ProgressBarShowPercentText', ProgressBarShowPercentText($101));
  Put('ProgressBarShow', ProgressBarShow(1));
  Put('ProgressBarShowOnTaskbar-off', ProgressBarShowOnTaskbar(0));
  Put('ProgressBarShowOnTaskbar-on', ProgressBarShowOnTaskbar(1));
  Put('ProgressBarStart', ProgressBarStart);

  // Every wide twin in a folder named in Cyrillic, Japanese and Greek.  The
  // bar and background pictures are read off the shown bar: magenta at the
  // bar's first pixels and at the background's end.
  Named := ExpandConstant('{tmp}\Картинки 画像 Εικόνα');
  CreateDir(Named);
  FileCopy(Welcome, Named + '\welcome.bmp', False);
  FileCopy(Features, Named + '\features.bmp', False);
  FileCopy(ExpandConstant('{tmp}\magenta.bmp'), Named + '\magenta.bmp', False);
  Width := -1;
  Put('GetBitmapInfoW-named-folder', GetBitmapInfoW(Named + '\welcome.bmp', Width, Height, Depth));
  PutText('GetBitmapInfoW-named-folder-size', IntToStr(Width) + 'x' + IntToStr(Height));
  Put('GetBitmapInfo-named-folder', GetBitmapInfo(Named + '\welcome.bmp', Width, Height, Depth));
  Put('BBDisplaySetFileW-named-folder', BBDisplaySetFileW(Named + '\welcome.bmp'));
  SendStringMessage(FindWindow('STATIC', PELWICK_BILLBOARD_TITLE), WM_BBDISPLAY_SETFILEW, 0, Named + '\features.bmp');
  Put('WM_BBDISPLAY_SETFILEW-named-folder', BBDisplayRepaint);
  ProgressBarSetBarImageW(Named + '\magenta.bmp');
  ProgressBarSetBkgdImageW(Named + '\magenta.bmp');
  PutText('ProgressBarSetBarImageW-named-folder-pixel', BarPixel(2));
  PutText('ProgressBarSetBkgdImageW-named-folder-pixel', BarPixel(397));
  // The same with PNG pictures; the half-transparent white tile shows the
  // bar's colour and the background's through it.
  FileCopy(ExpandConstant('{tmp}\small-welcome.png'), Named + '\welcome.png', False);
  FileCopy(ExpandConstant('{tmp}\small-features.png'), Named + '\features.png', False);
  FileCopy(ExpandConstant('{tmp}\half-white.png'), Named + '\half-white.png', False);
  Put('GetBitmapInfoW-named-folder-png', GetBitmapInfoW(Named + '\welcome.png', Width, Height, Depth));
  PutText('GetBitmapInfoW-named-folder-png-size', IntToStr(Width) + 'x' + IntToStr(Height) + 'x' + IntToStr(Depth));
  Put('GetBitmapInfo-named-folder-png', GetBitmapInfo(Named + '\welcome.png', Width, Height, Depth));
  Put('BBDisplaySetFileW-named-folder-png', BBDisplaySetFileW(Named + '\welcome.png'));
  SendStringMessage(FindWindow('STATIC', PELWICK_BILLBOARD_TITLE), WM_BBDISPLAY_SETFILEW, 0, Named + '\features.png');
  Put('WM_BBDISPLAY_SETFILEW-named-folder-png', BBDisplayRepaint);
  ProgressBarSetBarImageW(Named + '\half-white.png');
  ProgressBarSetBkgdImageW(Named + '\half-white.png');
  PutText('ProgressBarSetBarImageW-named-folder-png-pixel', BarPixel(2));
  PutText('ProgressBarSetBkgdImageW-named-folder-png-pixel', BarPixel(397));

  Put('StatusTextInit', StatusTextInit(Owner, 312, 590, 400, 20));
  Put('StatusTextSetStyle', StatusTextSetStyle(STS_SUNKEN or STS_VCENTER));
  Put('StatusTextSetFontHeight', StatusTextSetFontHeight(-14));
  Put('StatusTextFontColor', StatusTextFontColor($202020));
  Put('StatusTextSetBkgdColor', StatusTextSetBkgdColor($F0FFFF));
  Put('StatusTextShow', StatusTextShow(1));
  for Step := 1 to 3 do begin
    Put('StatusTextSetText', StatusTextSetText('Copying "file ' + IntToStr(Step) + '" ...'));
    DelayEx(100);
    Put('ProgressBarNextStep', ProgressBarNextStep);
  end;
  Put('StatusTextSetTextW', StatusTextSetTextW('Копирование «файла 4» ...'));
  SendStringMessage(FindWindow('STATIC', PELWICK_STATUSTEXT_TITLE), WM_STATUSTEXT_SETTEXTW, 0, 'Αντιγραφή ...');

  Put('BBDisplaySetFile', BBDisplaySetFile(Features));
  Put('BBDisplaySetBkgdColor', BBDisplaySetBkgdColor(0));
  Put('BBDisplayRepaint', BBDisplayRepaint);
  Put('ProgressBarSetBarImage', ProgressBarSetBarImage(''));
  Put('ProgressBarSetBkgdImage', ProgressBarSetBkgdImage(''));

  // Another part of the installer can step the bar through its title.
  SendMessageA(FindWindow('STATIC', PELWICK_PROGRESSBAR_TITLE), WM_PROGRESSBAR_NEXTSTEP, 0, 0);
  Put('ProgressBarNextStep', ProgressBarNextStep);
  Put('ProgressBarSetPosition', ProgressBarSetPosition(100));
  Put('ProgressBarRepaint', ProgressBarRepaint);
  // The bar's states and marquee, by call and by message, each message's
  // answer the entry's.
  Put('ProgressBarSetStateColors', ProgressBarSetStateColors($1C2BC4, $005D9D));
  Put('ProgressBarSetState-error', ProgressBarSetState(PBST_ERROR));
  Put('ProgressBarSetState-refused', ProgressBarSetState(9));
  Put('WM_PROGRESSBAR_SETSTATE', SendMessageA(FindWindow('STATIC', PELWICK_PROGRESSBAR_TITLE),
    WM_PROGRESSBAR_SETSTATE, PBST_PAUSED, 0));
  Put('ProgressBarSetState-normal', ProgressBarSetState(PBST_NORMAL));
  Put('ProgressBarSetMarquee-on', ProgressBarSetMarquee(1, 0));
  Put('ProgressBarSetMarquee-off', ProgressBarSetMarquee(0, 0));
  Put('WM_PROGRESSBAR_SETMARQUEE', SendMessageA(FindWindow('STATIC', PELWICK_PROGRESSBAR_TITLE),
    WM_PROGRESSBAR_SETMARQUEE, 1, 40));
  Put('ProgressBarSetMarquee-after-message', ProgressBarSetMarquee(0, 0));
  ProgressBarMove(312, 550);
  ProgressBarResize(400, 30);
  StatusTextMove(312, 590);
  StatusTextResize(400, 24);
  // The desktop is no window of Setup's to stand on; 0 detaches.
  Put('ProgressBarSetAnchor-desktop', ProgressBarSetAnchor(Owner));
  Put('ProgressBarSetAnchor-none', ProgressBarSetAnchor(0));
  Put('StatusTextSetAnchor-none', StatusTextSetAnchor(0));
  Put('StatusTextRepaint', StatusTextRepaint);

  if BBDisplayGetCtrlHandle = FindWindow('STATIC', PELWICK_BILLBOARD_TITLE) then
    PutText('BBDisplayGetCtrlHandle', 'found')
  else
    PutText('BBDisplayGetCtrlHandle', 'differs');

  Put('ProgressBarUnInit', ProgressBarUnInit);
  Put('StatusTextUnInit', StatusTextUnInit);
  Put('BBDisplayUnInit', BBDisplayUnInit);
  Put('ProgressBarStart', ProgressBarStart);
  // Without a billboard of its own there is none to stand behind.
  Put('BBDisplayStandBehind', BBDisplayStandBehind(WizardForm.Handle));

  // The kit's helpers.  The billboard behind the wizard, hidden in a very
  // silent run: owned by none, below the wizard and at the bottom, and the
  // wizard left hidden.
  if PelwickBillboardBehind(WizardForm, Welcome) then
    PutText('PelwickBillboardBehind', 'made')
  else
    PutText('PelwickBillboardBehind', 'refused');
  Put('PelwickBillboardBehind-owner', GetWindow(BBDisplayGetCtrlHandle, GW_OWNER));
  PutText('PelwickBillboardBehind-order', Below(WizardForm.Handle, BBDisplayGetCtrlHandle));
  Put('PelwickBillboardBehind-shown-windows-below', ShownBelow(BBDisplayGetCtrlHandle));
  Put('PelwickBillboardBehind-wizard-shown', IsWindowVisible(WizardForm.Handle));
  Put('PelwickBillboardBehind-removed', BBDisplayUnInit);
  // A billboard that is not Setup's stands on the desktop: the helper
  // reports that it has none to show.
  Other := CreateWindowEx(0, 'STATIC', PELWICK_BILLBOARD_TITLE, 0, 0, 0, 10, 10, 0, 0, 0, 0);
  if PelwickBillboardBehind(WizardForm, Welcome) then
    PutText('PelwickBillboardBehind-another-standing', 'made')
  else
    PutText('PelwickBillboardBehind-another-standing', 'refused');
  DestroyWindow(Other);
  // A step posted to the bar is taken once the messages are handled: of
  // three, the next call leaves one to come.
  ProgressBarInit(Owner, 312, 560, 400, 24);
  ProgressBarSetNumOfSteps(3);
  ProgressBarStart;
  PostMessage(FindWindow('STATIC', PELWICK_PROGRESSBAR_TITLE), WM_PROGRESSBAR_NEXTSTEP, 0, 0);
  PelwickProcessMessages;
  Put('PelwickProcessMessages', ProgressBarNextStep);
  ProgressBarUnInit;
end;

procedure CurStepChanged(CurStep: TSetupStep);
begin
  if CurStep = ssPostInstall then
    Probe;
end;
