/*
 * Unloads the DLL and counts the faults that later touch the addresses it held. The range and the
 * counter are shared by the whole file, because the exception handler is a plain callback with no
 * object of its own.
 */
#include "library.h"

namespace {

BYTE *formerStart, *formerEnd;
volatile LONG faults;

bool in_former_library(ULONG_PTR address)
{
    return (BYTE *)address >= formerStart && (BYTE *)address < formerEnd;
}

LONG CALLBACK record_fault(EXCEPTION_POINTERS *exception)
{
    const EXCEPTION_RECORD *record = exception->ExceptionRecord;
    bool accessedThere = record->ExceptionCode == EXCEPTION_ACCESS_VIOLATION &&
                         record->NumberParameters >= 2 && in_former_library(record->ExceptionInformation[1]);
    if (in_former_library((ULONG_PTR)record->ExceptionAddress) || accessedThere)
        InterlockedIncrement(&faults);
    return EXCEPTION_CONTINUE_SEARCH;
}

} // namespace

bool Library::unload()
{
    // Cleared first, so that the destructor does not free the library a second time.
    HMODULE unloading = module;
    module = nullptr;
    return FreeLibrary(unloading) && !GetModuleHandleA("Pelwick.dll");
}

FaultsWhereItStood::FaultsWhereItStood(HMODULE module)
{
    formerStart = (BYTE *)module;
    // The size is read from the module's own headers, so it must still be loaded here.
    IMAGE_NT_HEADERS *headers =
        (IMAGE_NT_HEADERS *)(formerStart + ((IMAGE_DOS_HEADER *)formerStart)->e_lfanew);
    formerEnd = formerStart + headers->OptionalHeader.SizeOfImage;
    faults = 0;
    handler = AddVectoredExceptionHandler(1, record_fault);
}

FaultsWhereItStood::~FaultsWhereItStood()
{
    RemoveVectoredExceptionHandler(handler);
}

long FaultsWhereItStood::count() const
{
    return faults;
}
