// A stand-in for a program the system starts through the shell (the earlier program's
// uninstaller): it leaves "started.txt" beside itself and ends. Built without Qt and with
// the compiler's runtime linked in, so that a copy of it runs from any folder.
#include <cstdio>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <climits>
#include <unistd.h>
#endif

int main()
{
#ifdef _WIN32
    wchar_t self[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
    if (length == 0 || length == MAX_PATH)
        return 1;
    std::wstring path(self, length);
    path = path.substr(0, path.find_last_of(L"\\/") + 1) + L"started.txt";
    FILE *marker = _wfopen(path.c_str(), L"wb");
#else
    char self[PATH_MAX] = {};
    const ssize_t length = readlink("/proc/self/exe", self, sizeof(self) - 1);
    if (length <= 0)
        return 1;
    std::string path(self, static_cast<std::size_t>(length));
    path = path.substr(0, path.find_last_of('/') + 1) + "started.txt";
    FILE *marker = std::fopen(path.c_str(), "wb");
#endif
    if (!marker)
        return 1;
    std::fputs("started", marker);
    return std::fclose(marker) == 0 ? 0 : 1;
}
