// The program's top level: the menu of lettered tests and the loop that runs
// them on fresh dates until the user quits or standard input ends.
#ifndef DATEDRIVER_DRIVER_MENULOOP_H_
#define DATEDRIVER_DRIVER_MENULOOP_H_

#include "Console.h"

namespace datedriver::driver {

// Writes the menu screen, ending with the prompt "Your choice is: ".
void WriteMenu();

// Runs the menu loop on standard input and output, in `session`. Each turn writes the menu,
// reads one character, makes the five dates of the turn anew and runs the test
// the character selects (upper and lower case alike). Q quits with "[QUIT]:";
// any other unlisted character gets "[?? UNKNOWN COMMAND]:". When standard
// input ends, at any read, the loop stops after what the input typed so far
// produces. Returns the session's exit status (Session::Finish).
int RunMenuLoop(Session& session);

}  // namespace datedriver::driver

#endif  // DATEDRIVER_DRIVER_MENULOOP_H_
