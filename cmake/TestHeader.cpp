// Owner of the precompiled test header that every test binary reuses; it has
// nothing to run.
int main() { return 0; }
