// The arguments that the start-up answers itself for a program built with
// a manual page (see gemkit_gem_program); all others are the program's.
#pragma once

inline constexpr const char* kStartupOptions[] = {"--help", "--version"};
