/*
 * Keeps a running account of what a module takes from the platform and gives back: GDI objects,
 * device contexts and file handles. The constructor hangs observers on the recorder, which update
 * the counts and the lists of what is still held as the module makes its calls. Contexts pass
 * through take and give, which compare what was selected at the start and at the end. A test lets
 * the module work while the ledger lives, then calls expect_all_released, whose failures carry the
 * report.
 */
#include "support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

ObjectLedger::ObjectLedger(ImportRecorder &recorder) : recorder(recorder)
{
    auto made_object = [this](const UINT_PTR *, UINT_PTR result) {
        if (!result)
            return;
        made++;
        live.push_back(result);
    };
    // Memory contexts count among the objects: each made must be deleted.
    for (const char *maker :
         {"CreateSolidBrush", "CreatePatternBrush", "CreatePen", "CreateFontIndirectA", "CreateRectRgn",
          "LoadImageA", "LoadImageW", "CreateDIBSection", "CreateCompatibleBitmap", "CreateCompatibleDC"})
        observers.push_back(recorder.after(maker, made_object));
    // Has to run before the deletion, while the handle still has a type to ask for; type 0 means
    // no valid object. The count rises once for each held context that has the object selected.
    observers.push_back(recorder.before("DeleteObject", [this](const UINT_PTR *args) {
        HGDIOBJ object = (HGDIOBJ)args[0];
        DWORD type = GetObjectType(object);
        for (const Context &context : contexts)
            if (type && GetCurrentObject(context.dc, type) == object)
                deletedWhileSelected++;
    }));
    auto deleted_object = [this](const UINT_PTR *args, UINT_PTR) {
        // A handle not in the list, such as a stock object or one made before the ledger, is not
        // counted, so deleted rises only when an entry leaves live.
        auto found = std::find(live.begin(), live.end(), args[0]);
        if (found == live.end())
            return;
        live.erase(found);
        deleted++;
    };
    observers.push_back(recorder.after("DeleteObject", deleted_object));
    observers.push_back(recorder.after("DeleteDC", deleted_object));
    observers.push_back(
        recorder.after("GetWindowDC", [this](const UINT_PTR *, UINT_PTR result) { take((HDC)result); }));
    observers.push_back(
        recorder.after("GetDC", [this](const UINT_PTR *, UINT_PTR result) { take((HDC)result); }));
    // Observed before the release, while the context's selection can still be read.
    observers.push_back(recorder.before("ReleaseDC", [this](const UINT_PTR *args) { give((HDC)args[1]); }));
    observers.push_back(
        recorder.after("BeginPaint", [this](const UINT_PTR *, UINT_PTR result) { take((HDC)result); }));
    observers.push_back(
        recorder.before("EndPaint", [this](const UINT_PTR *args) { give(((PAINTSTRUCT *)args[1])->hdc); }));
    for (const char *opener : {"CreateFileA", "CreateFileW"})
        observers.push_back(recorder.after(opener, [this](const UINT_PTR *, UINT_PTR result) {
            // A failed open gives INVALID_HANDLE_VALUE, not 0, so a null test would miss it.
            if (result == (UINT_PTR)INVALID_HANDLE_VALUE)
                return;
            filesOpened++;
            openFiles.push_back(result);
        }));
    observers.push_back(recorder.before("CloseHandle", [this](const UINT_PTR *args) {
        // CloseHandle also closes events and threads, which are not in this list and are passed
        // over.
        auto found = std::find(openFiles.begin(), openFiles.end(), args[0]);
        if (found != openFiles.end())
            openFiles.erase(found);
    }));
}

ObjectLedger::~ObjectLedger()
{
    // The observers hold a pointer to this ledger, so they must be gone before it is.
    for (int observer : observers)
        recorder.forget(observer);
}

void ObjectLedger::take(HDC dc)
{
    if (!dc)
        return;
    contextsTaken++;
    contexts.push_back(
        {dc, GetCurrentObject(dc, OBJ_PEN), GetCurrentObject(dc, OBJ_BRUSH), GetCurrentObject(dc, OBJ_FONT)});
}

void ObjectLedger::give(HDC dc)
{
    // One handle may be listed twice if it was taken twice; each give settles the oldest entry and
    // stops there.
    for (auto context = contexts.begin(); context != contexts.end(); ++context) {
        if (context->dc != dc)
            continue;
        contextsGiven++;
        if (GetCurrentObject(dc, OBJ_PEN) != context->pen ||
            GetCurrentObject(dc, OBJ_BRUSH) != context->brush ||
            GetCurrentObject(dc, OBJ_FONT) != context->font)
            contextsNotRestored++;
        contexts.erase(context);
        return;
    }
}

void ObjectLedger::expect_all_released() const
{
    EXPECT_TRUE(live.empty()) << report();
    EXPECT_EQ(made, deleted) << report();
    EXPECT_EQ(deletedWhileSelected, 0) << report();
    EXPECT_EQ(contextsNotRestored, 0) << report();
    EXPECT_EQ(contextsTaken, contextsGiven) << report();
    EXPECT_TRUE(openFiles.empty()) << report();
}

std::string ObjectLedger::report() const
{
    std::ostringstream text;
    text << "made " << made << ", deleted " << deleted << ", live " << live.size()
         << ", deleted while selected " << deletedWhileSelected << ", contexts taken " << contextsTaken
         << ", given " << contextsGiven << ", not restored " << contextsNotRestored << ", files opened "
         << filesOpened << ", open " << openFiles.size();
    return text.str();
}
