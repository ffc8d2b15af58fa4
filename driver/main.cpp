// datedriver: an interactive console program that exercises DateType through
// a menu of lettered tests.
#include "MenuLoop.h"
#include "SystemStreams.h"

int main() {
  datedriver::driver::SystemStreams system;
  datedriver::driver::Session session(system.Input(), system.Output(), system.Options());
  return datedriver::driver::RunMenuLoop(session);
}
