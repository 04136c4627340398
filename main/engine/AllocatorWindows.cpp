// Windows lets no library take the place of malloc (the C runtime is a DLL
// with a heap of its own), so mimalloc serves the C++ allocations here:
// operator new and delete, which hold nearly every allocation of the PDF
// library (see RemovePages.h). The header defines them, and may be included
// in one source file of a program only.
#include <mimalloc-new-delete.h>
