// datedriver: an interactive console program that exercises DateType through
// a menu of lettered tests.
#include "driver/MenuLoop.h"
#include "driver/SystemStreams.h"

int main() {
  datedriver::driver::SystemStreams system;
  datedriver::driver::Session session(system.Input(), system.Output(), system.Options());
  return datedriver::driver::RunMenuLoop(session);
}
