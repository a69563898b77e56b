// The translation unit that the suites' precompiled header is built with.
