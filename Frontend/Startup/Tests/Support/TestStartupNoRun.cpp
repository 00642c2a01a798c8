// A start-up library without the "Run" export.
extern "C" __attribute__((visibility("default"))) int NotRun() { return 7; }
