-- Main database default.mdb: schema and seed rows.
CREATE TABLE version (version SINGLE);
