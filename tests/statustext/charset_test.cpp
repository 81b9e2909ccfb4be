// The status text's character set: Shift-JIS on a 9x system whose default
// language is Japanese, the default set everywhere else.  The table runs
// through a seam (the DLL's imports of the two platform probes); the
// end-to-end case runs this program under a real platform and language
// setting, given by PELWICK_EXPECT_PLATFORM / PELWICK_EXPECT_LANGUAGE /
// PELWICK_EXPECT_CHARSET.
#include "support.h"

#include <pelwick.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

int created_charset(ImportRecorder &recorder)
{
    int charset = -1;
    recorder.before("CreateFontIndirectA",
                    [&](const UINT_PTR *args) { charset = ((const LOGFONTA *)args[0])->lfCharSet; });
    EXPECT_EQ(StatusTextInit(test_owner(), 10, 10, 100, 20), 1);
    StatusTextRepaint();
    StatusTextUnInit();
    return charset;
}

int expected(const char *name)
{
    const char *value = getenv(name);
    return value ? (int)strtol(value, nullptr, 0) : -1;
}

TEST(Charset, ChosenFromPlatformAndLanguage)
{
    struct Case {
        DWORD platform;
        LANGID language;
        int charset;
    } cases[] = {
        {VER_PLATFORM_WIN32_WINDOWS, 0x0411, SHIFTJIS_CHARSET},
        {VER_PLATFORM_WIN32_WINDOWS, 0x0811, SHIFTJIS_CHARSET},
        {VER_PLATFORM_WIN32_WINDOWS, 0x0011, SHIFTJIS_CHARSET},
        {VER_PLATFORM_WIN32_WINDOWS, 0x0409, DEFAULT_CHARSET},
        {VER_PLATFORM_WIN32_WINDOWS, 0x0412, DEFAULT_CHARSET},
        {VER_PLATFORM_WIN32_NT, 0x0411, DEFAULT_CHARSET},
        {VER_PLATFORM_WIN32_NT, 0x0409, DEFAULT_CHARSET},
        {VER_PLATFORM_WIN32s, 0x0411, SHIFTJIS_CHARSET},
    };
    for (const Case &c : cases) {
        ImportRecorder recorder(GetModuleHandleA("Pelwick.dll"));
        int languageQueries = 0;
        recorder.replace("GetVersionExA", [&](const UINT_PTR *args, UINT_PTR &result) {
            OSVERSIONINFOA *version = (OSVERSIONINFOA *)args[0];
            EXPECT_EQ(version->dwOSVersionInfoSize, 148u);
            version->dwPlatformId = c.platform;
            result = TRUE;
            return true;
        });
        recorder.replace("GetSystemDefaultLangID", [&](const UINT_PTR *, UINT_PTR &result) {
            languageQueries++;
            result = c.language;
            return true;
        });
        EXPECT_EQ(created_charset(recorder), c.charset)
            << "platform " << c.platform << ", language " << std::hex << c.language;
        EXPECT_EQ(languageQueries, c.platform == VER_PLATFORM_WIN32_NT ? 0 : 1);
    }
}

// A failed version query leaves the platform 0 and goes on to the language.
TEST(Charset, FailedVersionQueryFallsToTheLanguage)
{
    ImportRecorder recorder(GetModuleHandleA("Pelwick.dll"));
    recorder.replace("GetVersionExA", [](const UINT_PTR *, UINT_PTR &result) {
        result = FALSE;
        return true;
    });
    recorder.replace("GetSystemDefaultLangID", [](const UINT_PTR *, UINT_PTR &result) {
        result = 0x0411;
        return true;
    });
    EXPECT_EQ(created_charset(recorder), SHIFTJIS_CHARSET);
}

TEST(Charset, OnThisPlatformAndLanguage)
{
    int platform = expected("PELWICK_EXPECT_PLATFORM"), language = expected("PELWICK_EXPECT_LANGUAGE"),
        charset = expected("PELWICK_EXPECT_CHARSET");
    if (charset < 0)
        GTEST_SKIP() << "run by the platform and language tests";
    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof version;
    GetVersionExA(&version);
    ASSERT_EQ((int)version.dwPlatformId, platform) << "the Windows version setting did not take";
    ASSERT_EQ(PRIMARYLANGID(GetSystemDefaultLangID()), language) << "the language setting did not take";
    ImportRecorder recorder(GetModuleHandleA("Pelwick.dll"));
    EXPECT_EQ(created_charset(recorder), charset);
}

} // namespace

namespace {

// Under a double-byte code page a text cut at the field's end keeps whole
// characters: 254 single bytes and then a two-byte character leave 254.
TEST(Charset, CutNeverSplitsADoubleByteCharacter)
{
    if (GetACP() != 932)
        GTEST_SKIP() << "needs the Japanese code page (run by the Japanese language tests)";
    ImportRecorder recorder(GetModuleHandleA("Pelwick.dll"));
    std::string drawn;
    recorder.before("DrawTextA", [&](const UINT_PTR *args) { drawn = (const char *)args[1]; });
    ASSERT_EQ(StatusTextInit(test_owner(), 10, 10, 100, 20), 1);
    std::string text = std::string(254, 'a') + "\x82\xa0" + "tail";
    StatusTextSetText(text.c_str());
    EXPECT_EQ(drawn, std::string(254, 'a'));
    text = std::string(253, 'a') + "\x82\xa0" + "tail";
    StatusTextSetText(text.c_str());
    EXPECT_EQ(drawn, std::string(253, 'a') + "\x82\xa0");
    StatusTextUnInit();
}

// A wide text on a Japanese system: drawn as it stands on the NT family;
// on the 9x family turned into Shift-JIS, whole, with no character lost,
// and drawn in the Shift-JIS set.
TEST(Charset, WideTextOnAJapaneseSystem)
{
    if (GetACP() != 932)
        GTEST_SKIP() << "needs the Japanese code page (run by the Japanese language tests)";
    ImportRecorder recorder(GetModuleHandleA("Pelwick.dll"));
    std::string drawnAnsi;
    std::wstring drawnWide;
    recorder.before("DrawTextA", [&](const UINT_PTR *args) { drawnAnsi = (const char *)args[1]; });
    recorder.before("DrawTextW", [&](const UINT_PTR *args) { drawnWide = (const wchar_t *)args[1]; });
    ASSERT_EQ(StatusTextInit(test_owner(), 10, 10, 100, 20), 1);
    const wchar_t text[] = L"ファイルをコピーしています";
    StatusTextSetTextW(text);
    if (expected("PELWICK_EXPECT_PLATFORM") == VER_PLATFORM_WIN32_NT) {
        EXPECT_EQ(drawnWide, text);
        EXPECT_EQ(drawnAnsi, "");
    } else {
        char shiftJis[64] = "";
        WideCharToMultiByte(932, 0, text, -1, shiftJis, sizeof shiftJis, nullptr, nullptr);
        EXPECT_EQ(drawnAnsi, shiftJis);
        EXPECT_EQ(drawnAnsi.size(), 26u) << "thirteen double-byte characters";
        EXPECT_EQ(drawnAnsi.find('?'), std::string::npos);
        EXPECT_EQ(drawnWide, L"");
    }
    StatusTextUnInit();
}

} // namespace
