#pragma once
// Starting a command-interpreter session as the control program does. The
// interpreter "CMD.EXE" is the system shell, /bin/sh; "/C script" runs the
// script, looked for in the current directory and then along PATH as the
// interpreter looked for it, and ends the shell with it. Every session runs
// detached: a session of its own, no terminal, standard streams on /dev/null,
// the caller's current directory and environment, and nobody waits for it.

#include <sys/types.h>

// Values of the start record's fields.
enum : unsigned short {
    SSF_RELATED_INDEPENDENT = 0,
    SSF_FGBG_FORE = 0,
    SSF_TRACEOPT_NONE = 0,
    SSF_INHERTOPT_PARENT = 1,
    SSF_TYPE_WINDOWABLEVIO = 2,
    SSF_CONTROL_INVISIBLE = 0x0001,
};

// Errors DosStartSession answers.
enum : unsigned long {
    ERROR_FILE_NOT_FOUND = 2,
    ERROR_INVALID_PARAMETER = 87,
    ERROR_SMG_START_FAILED = 460,
};

// The session start record. Only the program, its inputs and the
// environment's inheritance mean anything here; title, session type,
// position, size, icon and the object buffer are kept for the caller's record
// and not used, since a detached shell has no window.
struct STARTDATA {
    unsigned short Length = sizeof(STARTDATA);
    unsigned short Related = SSF_RELATED_INDEPENDENT;
    unsigned short FgBg = SSF_FGBG_FORE;
    unsigned short TraceOpt = SSF_TRACEOPT_NONE;
    const char* PgmTitle = nullptr;
    const char* PgmName = nullptr;      // "CMD.EXE"; any other program is ERROR_FILE_NOT_FOUND
    const char* PgmInputs = nullptr;    // "/C " and a script name, its arguments after blanks
    const char* TermQ = nullptr;        // must be none: nobody learns of the session's end
    const char* Environment = nullptr;  // must be none with SSF_INHERTOPT_PARENT
    unsigned short InheritOpt = SSF_INHERTOPT_PARENT;
    unsigned short SessionType = SSF_TYPE_WINDOWABLEVIO;
    const char* IconFile = nullptr;
    unsigned long PgmHandle = 0;
    unsigned short PgmControl = SSF_CONTROL_INVISIBLE;
    unsigned short InitXPos = 0;
    unsigned short InitYPos = 0;
    unsigned short InitXSize = 0;
    unsigned short InitYSize = 0;
    unsigned short Reserved = 0;
    char* ObjectBuffer = nullptr;
    unsigned long ObjectBuffLen = 0;
};

// Starts the session the record describes. Answers 0 with *sessionId and
// *processId set when it started; ERROR_INVALID_PARAMETER for a record this
// system cannot honour (no "/C", a termination queue, an environment of its
// own), ERROR_FILE_NOT_FOUND for a program other than the interpreter,
// ERROR_SMG_START_FAILED when the shell could not be started. A script that is
// not found is no error here: the shell is started on its name and reports
// it to /dev/null.
unsigned long DosStartSession(const STARTDATA* data, unsigned long* sessionId, pid_t* processId);
