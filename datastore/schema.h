#pragma once

namespace tolvane
{

/**
 * Returns the SQL that creates the tables of a new database (schema.sql,
 * compiled into the library so that no file is needed at run time).
 */
const char *schemaSql();

} // namespace tolvane
