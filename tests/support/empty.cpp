// The Windows test program is made of the suites' object libraries only.
