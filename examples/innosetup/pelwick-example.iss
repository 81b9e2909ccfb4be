; Pelwick Example: an Inno Setup 6 installer whose installing page shows
; Pelwick's progress bar in place of the wizard's own gauge, stepping as
; the files install, with a status text that names the current file and a
; billboard behind the wizard.
;
;   ISCC /DPelwickDll=path\to\Pelwick.dll pelwick-example.iss
;
; The elements are made when the installing page comes up and removed
; when the files are in.  The bar creeps while the wizard's thread handles
; messages: Setup does while it copies, and the script does in its own long
; work through pelwick.iss's PelwickProcessMessages.  Before the files, the
; script installs a runtime the program needs, the first of the bar's
; steps, and waits for it for as long as that takes: the bar shows its
; marquee meanwhile.  Should that fail (/FAIL makes it fail), the bar turns
; to its error state, the person is told, and Setup ends.
;
; It speaks English, Russian and Hebrew, offered at start (or chosen with
; /LANG=russian or /LANG=hebrew); the status texts are custom messages,
; which reach Pelwick through the wide twins as UTF-16.  In Hebrew the
; wizard reads right to left, and so does Pelwick's status text.  (Saved as
; UTF-8 with a byte-order mark.)
; The DLL of the release folder, or else of the build tree.
#ifndef PelwickDll
  #if FileExists(AddBackslash(SourcePath) + "..\..\bin\Pelwick.dll")
    #define PelwickDll "..\..\bin\Pelwick.dll"
  #else
    #define PelwickDll "..\..\build\bin\Pelwick.dll"
  #endif
#endif
; The pictures: PNG with soft transparent edges, and a JPEG, each billboard
; with the ones made for 150% and 200% beside it (welcome.scale-150.png and
; so on), which Pelwick takes at those DPIs.  Systems without the Windows
; Imaging Component (the 9x family, 2000) take BMP only:
; /DBmpPictures=folder ships the same pictures as BMP from that folder.
#ifdef BmpPictures
  #define Pictures BmpPictures
  #define PictureType "bmp"
  #define FeaturesType "bmp"
  #define BarTile "bar-tile.bmp"
#else
  #define Pictures "..\pictures"
  #define PictureType "png"
  #define FeaturesType "jpg"
  #define BarTile "bar-tile.png"
#endif
#define Welcome "welcome." + PictureType
#define Features "features." + FeaturesType
#define Finishing "finishing." + PictureType

[Setup]
AppName=Pelwick Example
AppVersion=1.0
DefaultDirName={localappdata}\Pelwick Example
PrivilegesRequired=lowest
DisableProgramGroupPage=yes
OutputBaseFilename=pelwick-inno-example
WizardStyle=modern

[Languages]
Name: "english"; MessagesFile: "compiler:Default.isl"
Name: "russian"; MessagesFile: "compiler:Languages\Russian.isl"
Name: "hebrew"; MessagesFile: "compiler:Languages\Hebrew.isl"

[CustomMessages]
english.Preparing=Preparing the installation...
russian.Preparing=Подготовка к установке...
hebrew.Preparing=מכין את ההתקנה...
english.Installing=Installing %1...
russian.Installing=Установка %1...
hebrew.Installing=מתקין את %1...
english.Runtime=Installing the runtime...
russian.Runtime=Установка среды выполнения...
hebrew.Runtime=מתקין את סביבת ההרצה...
english.Failed=The installation failed.
russian.Failed=Установка не удалась.
hebrew.Failed=ההתקנה נכשלה.
english.FailedMessage=The runtime could not be installed, so Pelwick Example was not installed. Nothing was changed; please run Setup again.
russian.FailedMessage=Не удалось установить среду выполнения, поэтому Pelwick Example не установлен. Ничего не изменено; запустите установку снова.
hebrew.FailedMessage=לא ניתן היה להתקין את סביבת ההרצה, ולכן Pelwick Example לא הותקן. שום דבר לא השתנה; הפעילו שוב את ההתקנה.

[Files]
; Listed first, so Setup finds them quickly in a solid archive.
Source: "{#PelwickDll}"; Flags: dontcopy
Source: "{#Pictures}\welcome*.{#PictureType}"; Flags: dontcopy
Source: "{#Pictures}\features*.{#FeaturesType}"; Flags: dontcopy
Source: "{#Pictures}\finishing*.{#PictureType}"; Flags: dontcopy
Source: "{#Pictures}\{#BarTile}"; Flags: dontcopy
; What the example installs.
Source: "{#PelwickDll}"; DestDir: "{app}"; BeforeInstall: NameFile; AfterInstall: FinishFile
Source: "..\..\README.md"; DestDir: "{app}"; BeforeInstall: NameFile; AfterInstall: FinishFile
Source: "{#Pictures}\{#Welcome}"; DestDir: "{app}\Samples"; BeforeInstall: NameFile; AfterInstall: FinishFile
Source: "{#Pictures}\{#Features}"; DestDir: "{app}\Samples"; BeforeInstall: NameFile; AfterInstall: FinishFile

#include "..\..\include\pelwick.iss"

[Code]
const
  FileCount = 4;

var
  FilesDone: Integer;
  PelwickShown: Boolean;

procedure ShowPelwick;
begin
  ExtractTemporaryFiles('{tmp}\welcome*.{#PictureType}');
  ExtractTemporaryFiles('{tmp}\features*.{#FeaturesType}');
  ExtractTemporaryFiles('{tmp}\finishing*.{#PictureType}');
  ExtractTemporaryFile('{#BarTile}');

  // Behind the wizard, with the bar and the text over the wizard; what
  // shows through the pictures' soft edges is a dark blue.
  PelwickBillboardBehind(WizardForm, ExpandConstant('{tmp}\{#Welcome}'));
  BBDisplaySetBkgdColor($402010);

  // On the wizard's own gauge, hidden under it, through every move and
  // resize of the wizard: a step for the runtime and one per file, a point
  // of creep every 100 ms in between; the tile, partly transparent, lays a
  // sheen over the bar's colour.  Setup shows its own progress on the
  // wizard's taskbar button, and nothing turns that off: the bar leaves the
  // button to it, so that the button tells one progress, not two.
  WizardForm.ProgressGauge.Visible := False;
  ProgressBarShowOnTaskbar(0);
  ProgressBarInit(WizardForm.Handle, 0, 0, 0, 0);
  ProgressBarSetAnchor(WizardForm.ProgressGauge.Handle);
  ProgressBarSetNumOfSteps(FileCount + 1);
  ProgressBarSetInterval(100);
  ProgressBarSetBarColor($B46E1E);
  ProgressBarSetBkgdColor($F0F0F0);
  ProgressBarSetBarImageW(ExpandConstant('{tmp}\{#BarTile}'));
  ProgressBarShow(1);

  // On the wizard's file name line, naming the file, in the wizard's font
  // height.
  WizardForm.FilenameLabel.Visible := False;
  StatusTextInit(WizardForm.Handle, 0, 0, 0, 0);
  StatusTextSetAnchor(WizardForm.FilenameLabel.Handle);
  StatusTextSetFontHeight(WizardForm.FilenameLabel.Font.Height);
  StatusTextSetBkgdColor($FFFFFF);
  PelwickShown := True;
  StatusTextSetStyle(STS_VCENTER);
  StatusTextShow(1);
  StatusTextSetTextW(CustomMessage('Preparing'));
end;

procedure RemovePelwick;
begin
  if not PelwickShown then
    Exit;
  PelwickShown := False;
  ProgressBarUnInit;
  StatusTextUnInit;
  BBDisplayUnInit;
end;

procedure NameFile;
begin
  StatusTextSetTextW(FmtMessage(CustomMessage('Installing'), [ExtractFileName(CurrentFileName)]));
end;

// Work of unknown length: a program run and waited for, however long it
// takes (the system's ping, three times, stands for the runtime's own
// installer); Setup handles the wizard's messages while it waits.
function InstallRuntime: Boolean;
var
  ResultCode: Integer;
begin
  StatusTextSetTextW(CustomMessage('Runtime'));
  ProgressBarSetMarquee(1, 0);
  Result := Exec(ExpandConstant('{cmd}'), '/C ping -n 3 127.0.0.1 >NUL', '', SW_HIDE, ewWaitUntilTerminated,
    ResultCode) and (ResultCode = 0);
  ProgressBarSetMarquee(0, 0);
end;

function Failing: Boolean;
var
  I: Integer;
begin
  Result := False;
  for I := 1 to ParamCount do
    Result := Result or (CompareText(ParamStr(I), '/FAIL') = 0);
end;

// A failure Setup cannot mend: the bar says so, and so does the status
// text; the person is told what to do, and Setup ends.  (Abort ends it from
// CurStepChanged(ssInstall), before any file is in.)
procedure Fail;
var
  I: Integer;
begin
  ProgressBarSetState(PBST_ERROR);
  StatusTextSetTextW(CustomMessage('Failed'));
  // A moment to see the bar and the text say so, before the message.
  for I := 1 to 10 do begin
    Sleep(100);
    PelwickProcessMessages;
  end;
  SuppressibleMsgBox(CustomMessage('FailedMessage'), mbCriticalError, MB_OK, IDOK);
  Abort;
end;

procedure FinishFile;
var
  I: Integer;
begin
  // Stands for work each file needs after it is copied, such as
  // registering it, with the wizard's messages handled meanwhile.
  for I := 1 to 30 do begin
    Sleep(100);
    PelwickProcessMessages;
  end;
  FilesDone := FilesDone + 1;
  ProgressBarNextStep;
  if FilesDone = 2 then
    BBDisplaySetFileW(ExpandConstant('{tmp}\{#Features}'))
  else if FilesDone = 3 then
    BBDisplaySetFileW(ExpandConstant('{tmp}\{#Finishing}'));
end;

procedure CurStepChanged(CurStep: TSetupStep);
begin
  if CurStep = ssInstall then begin
    ShowPelwick;
    ProgressBarStart;
    if not InstallRuntime or Failing then
      Fail;
    ProgressBarNextStep;
  end else if CurStep = ssPostInstall then begin
    RemovePelwick;
    WizardForm.ProgressGauge.Visible := True;
    WizardForm.FilenameLabel.Visible := True;
  end;
end;

// Also when Setup ends early, before the files are in.
procedure DeinitializeSetup;
begin
  RemovePelwick;
end;
