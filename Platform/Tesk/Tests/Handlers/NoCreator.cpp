// A handler library with neither a registered factory nor the creator export.
extern "C" int TeskTestNoCreatorMarker() { return 1; }
