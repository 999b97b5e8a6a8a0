-- Per toy category (the first three characters of the stored toy number), the toys not written
-- off.
select substr(ToyNum, 1, 3) as Category, count(*) as NumToys
from Toys
where coalesce(WrittenOff, 0) = 0
group by substr(ToyNum, 1, 3)
order by 1
