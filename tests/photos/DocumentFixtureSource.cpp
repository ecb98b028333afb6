// The document fixture of the production-file tests, shared by these tests.
#include "app_document/DocumentFixture.cpp"
