// A handler library that registers nothing but exports the creator.
#include "Tesk/Module.h"

extern "C" Tesk::Module* TeskCreateModule(const char16_t* id) { return new Tesk::Module(id); }
