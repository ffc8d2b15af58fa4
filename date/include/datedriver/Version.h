// The library's version, as one number for the preprocessor: major * 10000 +
// minor * 100 + patch, the version of its CMake package.
//
// Example:
//   #if DATEDRIVER_VERSION >= 30000  // 3.0.0 or later
#ifndef DATEDRIVER_VERSION_H_
#define DATEDRIVER_VERSION_H_

#define DATEDRIVER_VERSION 30000

#endif  // DATEDRIVER_VERSION_H_
