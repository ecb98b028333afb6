// The document fixture of the production-file tests, shared by the tests that open a scene from a shot.
#include "app_document/DocumentFixture.cpp"
