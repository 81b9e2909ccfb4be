/*
 * Finds and rewrites entries in a loaded module's import address table. import_entry walks the
 * module's headers as mapped in memory, and write_import_entry makes the entry writable just long
 * enough to store the new address.
 */
#include "imports.h"

#include <cstring>

UINT_PTR *import_entry(HMODULE module, const char *name)
{
    BYTE *base = (BYTE *)module;
    IMAGE_NT_HEADERS *headers = (IMAGE_NT_HEADERS *)(base + ((IMAGE_DOS_HEADER *)base)->e_lfanew);
    IMAGE_DATA_DIRECTORY directory = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (!directory.VirtualAddress)
        return nullptr;
    for (IMAGE_IMPORT_DESCRIPTOR *library = (IMAGE_IMPORT_DESCRIPTOR *)(base + directory.VirtualAddress);
         library->Name; library++) {
        // The two arrays run in parallel: entry i of the first still names the function whose
        // address the loader put in entry i of the second.
        IMAGE_THUNK_DATA *names = (IMAGE_THUNK_DATA *)(base + library->OriginalFirstThunk);
        IMAGE_THUNK_DATA *addresses = (IMAGE_THUNK_DATA *)(base + library->FirstThunk);
        for (int i = 0; names[i].u1.AddressOfData; i++) {
            // An import by ordinal has no name to compare.
            if (IMAGE_SNAP_BY_ORDINAL(names[i].u1.Ordinal))
                continue;
            IMAGE_IMPORT_BY_NAME *byName = (IMAGE_IMPORT_BY_NAME *)(base + names[i].u1.AddressOfData);
            if (!strcmp((const char *)byName->Name, name))
                return (UINT_PTR *)&addresses[i].u1.Function;
        }
    }
    return nullptr;
}

void write_import_entry(UINT_PTR *entry, UINT_PTR value)
{
    DWORD protection;
    VirtualProtect(entry, sizeof *entry, PAGE_READWRITE, &protection);
    *entry = value;
    VirtualProtect(entry, sizeof *entry, protection, &protection);
}
