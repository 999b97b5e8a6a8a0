-- Per year of the borrowed date, the returned loans.
select substr(Borrowed, 1, 4) as Year, count(*) as NumLoans
from History
group by substr(Borrowed, 1, 4)
order by 1
