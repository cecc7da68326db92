/* Links against the import library the way Microsoft's toolchain does: no C
 * runtime, Windows' own ExitProcess. Exit code: 42 when the library answered. */
typedef struct {
  int Major, Minor, Patch, Build, Reserved[4];
} LibraryVersion;
__declspec(dllimport) int ZeltoInformationGetLibraryVersion(LibraryVersion* version);
__declspec(dllimport) void __stdcall ExitProcess(unsigned code);
void mainCRTStartup(void) {
  LibraryVersion v;
  ExitProcess(ZeltoInformationGetLibraryVersion(&v) && v.Major == 6 ? 42 : 1);
}
