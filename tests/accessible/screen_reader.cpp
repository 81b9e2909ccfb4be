// A screen reader's stand-in, in a process of its own: it finds Pelwick's
// elements by their titles and reads them as a reader would, through
// AccessibleObjectFromWindow.  Names are printed as UTF-8.
//
//   screen_reader.exe read
//       Prints each element's role, name, value and state, one line each.
//   screen_reader.exe watch SECONDS
//       Reads the bar's value and the status text's name every 40 ms until
//       the bar has come and gone (or the time is up), printing each new
//       one, then a summary line.
//   screen_reader.exe hold READY GO
//       Takes the three objects, sets the named event READY, waits for GO,
//       then calls every method of each and prints what they answered.
//       Exits 0 when every call answered with an error.
#define CINTERFACE
#include <windows.h>
#include <oleacc.h>

#include <pelwick.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char *const titles[] = {PELWICK_PROGRESSBAR_TITLE, PELWICK_STATUSTEXT_TITLE, PELWICK_BILLBOARD_TITLE};
const char *const elements[] = {"bar", "text", "picture"};

std::string utf8(BSTR text)
{
    if (!text)
        return "(none)";
    char buffer[1024] = "";
    WideCharToMultiByte(CP_UTF8, 0, text, -1, buffer, sizeof buffer, nullptr, nullptr);
    return buffer;
}

VARIANT self()
{
    VARIANT child;
    child.vt = VT_I4;
    child.lVal = CHILDID_SELF;
    return child;
}

IAccessible *object_of(HWND window)
{
    IAccessible *object = nullptr;
    if (!window ||
        FAILED(AccessibleObjectFromWindow(window, OBJID_CLIENT, IID_IAccessible, (void **)&object)))
        return nullptr;
    return object;
}

struct Reading {
    HRESULT roleResult = E_FAIL, nameResult = E_FAIL, valueResult = E_FAIL, stateResult = E_FAIL;
    LONG role = 0, state = 0;
    std::string name, value;
};

Reading read(IAccessible *object)
{
    Reading reading;
    VARIANT answer;
    VariantInit(&answer);
    reading.roleResult = object->lpVtbl->get_accRole(object, self(), &answer);
    reading.role = answer.vt == VT_I4 ? answer.lVal : 0;
    VariantInit(&answer);
    reading.stateResult = object->lpVtbl->get_accState(object, self(), &answer);
    reading.state = answer.vt == VT_I4 ? answer.lVal : 0;
    BSTR text = nullptr;
    reading.nameResult = object->lpVtbl->get_accName(object, self(), &text);
    reading.name = utf8(text);
    SysFreeString(text);
    text = nullptr;
    reading.valueResult = object->lpVtbl->get_accValue(object, self(), &text);
    reading.value = utf8(text);
    SysFreeString(text);
    return reading;
}

std::string role_text(LONG role)
{
    wchar_t text[128] = L"";
    GetRoleTextW(role, text, 128);
    char buffer[256] = "";
    WideCharToMultiByte(CP_UTF8, 0, text, -1, buffer, sizeof buffer, nullptr, nullptr);
    return buffer;
}

int read_all()
{
    for (int i = 0; i < 3; i++) {
        IAccessible *object = object_of(FindWindowA("STATIC", titles[i]));
        if (!object) {
            printf("%s: no object\n", elements[i]);
            continue;
        }
        Reading reading = read(object);
        printf("%s: role %ld (%s), name %s, value %s, state 0x%lx\n", elements[i], reading.role,
               role_text(reading.role).c_str(), reading.name.c_str(), reading.value.c_str(), reading.state);
        object->lpVtbl->Release(object);
    }
    return 0;
}

int watch(DWORD seconds)
{
    DWORD start = GetTickCount();
    // The watch ends once the bar has come and gone.  The picture and the
    // text may stand without it, before it is made.
    bool seen = false, barSeen = false;
    std::vector<int> values;
    std::vector<std::string> names;
    LONG roles[3] = {0, 0, 0};
    while (GetTickCount() - start < seconds * 1000) {
        HWND windows[3];
        for (int i = 0; i < 3; i++)
            windows[i] = FindWindowA("STATIC", titles[i]);
        if (!windows[0] && barSeen)
            break;
        for (int i = 0; i < 3; i++) {
            IAccessible *object = object_of(windows[i]);
            if (!object)
                continue;
            seen = true;
            barSeen |= i == 0;
            Reading reading = read(object);
            object->lpVtbl->Release(object);
            if (reading.roleResult == S_OK)
                roles[i] = reading.role;
            if (i == 0 && reading.valueResult == S_OK) {
                int value = atoi(reading.value.c_str());
                if (values.empty() || values.back() != value) {
                    values.push_back(value);
                    printf("%6lu ms: bar value %s\n", GetTickCount() - start, reading.value.c_str());
                }
            }
            if (i == 1 && reading.nameResult == S_OK && (names.empty() || names.back() != reading.name)) {
                names.push_back(reading.name);
                printf("%6lu ms: text name %s\n", GetTickCount() - start, reading.name.c_str());
            }
        }
        fflush(stdout);
        Sleep(40);
    }
    bool rising = !values.empty();
    for (size_t i = 1; i < values.size(); i++)
        rising = rising && values[i] > values[i - 1];
    printf("reader: bar role %ld, %d values %s from %d to %d; text role %ld, %d names; picture role %ld\n",
           roles[0], (int)values.size(), rising ? "rising" : "not rising",
           values.empty() ? 0 : values.front(), values.empty() ? 0 : values.back(), roles[1],
           (int)names.size(), roles[2]);
    return seen ? 0 : 1;
}

// Every call after the element is gone must answer with an error; the
// IUnknown calls are the proxy's own and still work.
int hold(const char *ready, const char *go)
{
    IAccessible *objects[3];
    for (int i = 0; i < 3; i++) {
        objects[i] = object_of(FindWindowA("STATIC", titles[i]));
        if (!objects[i]) {
            printf("%s: no object\n", elements[i]);
            return 2;
        }
        Reading before = read(objects[i]);
        printf("%s before: role %ld, result 0x%08lx\n", elements[i], before.role,
               (unsigned long)before.roleResult);
    }
    HANDLE readyEvent = OpenEventA(EVENT_MODIFY_STATE, FALSE, ready);
    HANDLE goEvent = OpenEventA(SYNCHRONIZE, FALSE, go);
    if (!readyEvent || !goEvent)
        return 2;
    SetEvent(readyEvent);
    if (WaitForSingleObject(goEvent, 30000) != WAIT_OBJECT_0)
        return 2;
    int answeredWithoutError = 0;
    for (int i = 0; i < 3; i++) {
        IAccessible *object = objects[i];
        Reading after = read(object);
        LONG count = 0, left = 0, top = 0, width = 0, height = 0;
        IDispatch *parent = nullptr;
        VARIANT out;
        VariantInit(&out);
        HRESULT results[] = {
            after.roleResult,
            after.nameResult,
            after.valueResult,
            after.stateResult,
            object->lpVtbl->get_accChildCount(object, &count),
            object->lpVtbl->get_accParent(object, &parent),
            object->lpVtbl->accLocation(object, &left, &top, &width, &height, self()),
            object->lpVtbl->accHitTest(object, 1, 1, &out),
            object->lpVtbl->get_accFocus(object, &out),
        };
        for (HRESULT result : results) {
            printf("%s after: 0x%08lx\n", elements[i], (unsigned long)result);
            if (SUCCEEDED(result))
                answeredWithoutError++;
        }
        object->lpVtbl->Release(object);
    }
    printf("reader: %d calls answered without an error after UnInit\n", answeredWithoutError);
    return answeredWithoutError ? 1 : 0;
}

} // namespace

int main(int argc, char **argv)
{
    CoInitialize(nullptr);
    int result = 2;
    if (argc >= 2 && !strcmp(argv[1], "read"))
        result = read_all();
    else if (argc >= 3 && !strcmp(argv[1], "watch"))
        result = watch(strtoul(argv[2], nullptr, 10));
    else if (argc >= 4 && !strcmp(argv[1], "hold"))
        result = hold(argv[2], argv[3]);
    else
        fprintf(stderr, "usage: screen_reader read | watch SECONDS | hold READY GO\n");
    fflush(stdout);
    CoUninitialize();
    return result;
}
