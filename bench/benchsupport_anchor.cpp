// Keeps the benchmark support library non-empty.
namespace tolvane::bench
{
int anchor = 0;
}
