-- The smallest member number in use above the one given.
select min(MemNum) from Members where MemNum > ?
