// A stand-in for programs that the tests start: it writes each argument it was given, followed by a zero
// byte, into the file named by GRITBOX_RECORD, and its working folder into that name with ".cwd" added.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

int main(int argc, char** argv)
{
    const char* record = getenv("GRITBOX_RECORD");
    if (!record)
        return 2;
    FILE* arguments = fopen(record, "wb");
    if (!arguments)
        return 3;
    for (int i = 0; i < argc; i++)
        fwrite(argv[i], 1, strlen(argv[i]) + 1, arguments);
    bool written = fclose(arguments) == 0;
    char* folder = getcwd(nullptr, 0);
    FILE* folderFile = fopen((std::string(record) + ".cwd").c_str(), "wb");
    if (!folder || !folderFile)
        return 4;
    fputs(folder, folderFile);
    free(folder);
    written = fclose(folderFile) == 0 && written;
    return written ? 0 : 5;
}
