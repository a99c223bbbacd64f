#pragma once
// The end asked for from outside: SIGTERM, SIGINT and SIGHUP (the desktop's log-out, a terminal
// closed, Ctrl+C) end the program the way closing its window does: the message loop is left, the
// window saves its options, the end hooks run and the single-instance marker is removed.
namespace qor::app {

// Installs the handlers once (after the application object exists). The signal handler only
// writes one byte to a pipe; the message loop reads it and quits.
void KonczPrzySygnalach();

} // namespace qor::app
