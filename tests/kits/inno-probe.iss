; The Inno Setup kit, call by call: every declaration of pelwick.iss is
; called and its result written to pelwick-results.txt beside the setup
; program, one line each, for a very silent run to be compared with
; inno-expected-results.txt.
;
;   ISCC /DPelwickDll=<Pelwick.dll> inno-probe.iss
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

#include "..\..\include\pelwick.iss"

[Code]
function GetDesktopWindow: HWND; external 'GetDesktopWindow@user32.dll stdcall';
function FindWindow(ClassName, WindowName: AnsiString): HWND; external 'FindWindowA@user32.dll stdcall';
function SendMessageA(Window: HWND; Message: Cardinal; WParam, LParam: Integer): Integer;
  external 'SendMessageA@user32.dll stdcall';

procedure Put(What: String; Value: Integer);
begin
  SaveStringToFile(ExpandConstant('{src}\pelwick-results.txt'), What + ' ' + IntToStr(Value) + #13#10, True);
end;

procedure PutText(What, Value: String);
begin
  SaveStringToFile(ExpandConstant('{src}\pelwick-results.txt'), What + ' ' + Value + #13#10, True);
end;

procedure Probe;
var
  Owner: HWND;
  Welcome, Features, Odd: String;
  Width, Height, Depth, Step: Integer;
begin
  DeleteFile(ExpandConstant('{src}\pelwick-results.txt'));
  ExtractTemporaryFile('small-welcome.bmp');
  ExtractTemporaryFile('small-features.bmp');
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
  Put('ProgressBarStart', ProgressBarStart);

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
  ProgressBarMove(312, 550);
  ProgressBarResize(400, 30);
  StatusTextMove(312, 590);
  StatusTextResize(400, 24);
  Put('StatusTextRepaint', StatusTextRepaint);

  if BBDisplayGetCtrlHandle = FindWindow('STATIC', PELWICK_BILLBOARD_TITLE) then
    PutText('BBDisplayGetCtrlHandle', 'found')
  else
    PutText('BBDisplayGetCtrlHandle', 'differs');

  Put('ProgressBarUnInit', ProgressBarUnInit);
  Put('StatusTextUnInit', StatusTextUnInit);
  Put('BBDisplayUnInit', BBDisplayUnInit);
  Put('ProgressBarStart', ProgressBarStart);
end;

procedure CurStepChanged(CurStep: TSetupStep);
begin
  if CurStep = ssPostInstall then
    Probe;
end;
