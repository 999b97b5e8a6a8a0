-- The toys whose name, in lower case (fold), is like the pattern (its % and _ escaped by a
-- backslash where they are meant literally), in toy-number order. The matches are sorted after
-- they are found (+ToyNum): walking the toy-number index instead would read every toy by a
-- search of its own.
select Oid, ToyNum, Name, WrittenOff
from Toys
where fold(Name) like ? escape '\'
order by +ToyNum
