-- The largest member number in use below the one given.
select max(MemNum) from Members where MemNum < ?
