// Shared test fixtures.
namespace tolvane::testing
{
int anchor = 0;
}
